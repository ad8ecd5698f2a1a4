#pragma once
// Application services.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mf::App {
enum class Platform { Android, IPhone, Desktop };
enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

Platform platform();  // Desktop unless overridden (tests emulate phones)
void set_platform(Platform p);
Reachability reachability();  // NotReachable with --offline
void set_offline(bool offline);
// Opens a URL with the system's handler; the text goes to the platform unchanged and never
// through a shell. Returns false if the platform refused it.
bool open_url(std::string_view url);
// The window backend hands URLs to the system through this; headless runs only record them.
void set_url_handler(std::function<bool(const std::string&)> handler);
// Every URL opened so far (the automation interface shows them).
const std::vector<std::string>& opened_urls();
// The platform's save folder for this game (created if missing), e.g.
// ~/.local/share/MergeFight/mergefight/ on Linux. Empty if the platform has none.
std::string default_data_dir();
// Ends the run at the end of the frame.
void quit();
// True after quit() or request_stop().
bool quit_requested();
// Asks the whole run to stop soon, as a signal (SIGTERM, SIGINT) does: safe to call from a
// signal handler and from any thread. quit_requested() reads true from then on, and
// Engine::run_frames / run_seconds return after the frame in progress.
void request_stop(int signal_number);
int stop_signal();  // the number given to request_stop, 0 if it was not called
}  // namespace mf::App
