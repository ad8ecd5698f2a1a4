#pragma once
// Client package of the secondary ad network (a sandbox: see sandbox_settings.h).
//
//   secondary::initialize("0000000", /*test_mode=*/true, &my_listener);
//   secondary::banner::set_position(secondary::BannerPosition::TopCenter);
//   secondary::banner::load("Banner_Android");
//   secondary::load("Interstitial_Android", &my_listener);
//   secondary::show("Interstitial_Android", &my_listener);
//
// Game ids are seven decimal digits; initialising with any other id fails with InvalidGameId.
// Placements are named on the network's dashboard; the sandbox treats a placement whose id
// begins with "Rewarded" as a rewarded video and every other one as an interstitial. Loads
// made before the network has initialised fail with LoadError::Initialization.
//
// Threading: the network answers on its own worker thread; the package hands every answer to
// the main thread (mf::main_thread_queue) before calling a listener, so listeners run on the
// main thread. Listeners that are components (or other Tracked objects) are held weakly: one
// destroyed before its answer arrives is simply not called. Any other listener must outlive
// its answers.
//
// A shown ad opens the same full-screen overlay as the primary network (button "ad_close";
// headless it closes itself); a rewarded placement completes only after its countdown.

#include <string>
#include <string_view>

namespace mf::ads::secondary {

enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

enum class InitializationError { Unknown, InternalError, InvalidGameId, AdBlocked };
enum class LoadError { Unknown, Initialization, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError { Unknown, NotInitialized, NotReady, AlreadyShowing, InternalError };
enum class ShowCompletionState { Completed, Skipped, Unknown };

// "UNKNOWN", "INTERNAL_ERROR", "INVALID_GAME_ID", "AD_BLOCKED".
const char* name(InitializationError error);
const char* name(LoadError error);
const char* name(ShowError error);

class InitializationListener {
 public:
  virtual ~InitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
 public:
  virtual ~LoadListener() = default;
  virtual void OnOvloAdsAdLoaded(const std::string& placement_id) = 0;
  virtual void OnOvloAdsFailedToLoad(const std::string& placement_id, LoadError error, const std::string& message) = 0;
};

class ShowListener {
 public:
  virtual ~ShowListener() = default;
  virtual void OnOvloAdsShowFailure(const std::string& placement_id, ShowError error, const std::string& message) = 0;
  virtual void OnOvloAdsShowStart(const std::string& placement_id) = 0;
  virtual void OnOvloAdsShowClick(const std::string& placement_id) = 0;
  virtual void OnOvloAdsShowComplete(const std::string& placement_id, ShowCompletionState state) = 0;
};

// Starts the network. A second call while initialised or initialising answers the new
// listener with the outcome of the first; `listener` may be null.
void initialize(const std::string& game_id, bool test_mode, InitializationListener* listener);
bool is_initialized();
bool test_mode();
int initialize_calls();  // this run
const std::string& game_id();

// Loads a placement; the listener hears the answer. Loading a loaded placement answers
// "loaded" again.
void load(const std::string& placement_id, LoadListener* listener);
bool is_loaded(const std::string& placement_id);  // loaded and not shown since
// Shows a loaded placement; a placement that is not loaded fails with ShowError::NotReady.
void show(const std::string& placement_id, ShowListener* listener);

namespace banner {
void set_position(BannerPosition position);
BannerPosition position();
// Loads the banner placement (the network has one banner); a loaded banner stays off screen
// until show().
void load(const std::string& placement_id);
bool is_loaded();
// Shows the banner of `placement_id`, loading it first if needed (it appears once loaded).
void show(const std::string& placement_id);
// Takes the banner off screen; `destroy` also drops the loaded ad.
void hide(bool destroy = false);
bool on_screen();
}  // namespace banner

}  // namespace mf::ads::secondary
