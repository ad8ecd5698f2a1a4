// The engine's store for game code.

#include "platform/engine.h"
#include "platform/prefs.h"

namespace mf::PlayerPrefs {
namespace {
// Looked up on every call and not cached, so each access goes to the store of the engine current
// at that moment.
Prefs& store() { return Engine::current().prefs(); }
}  // namespace

int get_int(std::string_view key, int fallback) { return store().get_int(key, fallback); }
void set_int(std::string_view key, int value) { store().set_int(key, value); }
bool has_key(std::string_view key) { return store().has_key(key); }
void delete_key(std::string_view key) { store().delete_key(key); }
void delete_all() { store().delete_all(); }
std::vector<std::pair<std::string, int>> all() { return store().all(); }

// The scope opens on the store that is current when it is constructed.
Transaction::Transaction() : tx_(store()) {}
}  // namespace mf::PlayerPrefs
