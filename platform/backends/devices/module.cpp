// The entry point of mergefight-devices.so.
#include "platform/backends/devices/devices.h"

// Returns a function-local static table, so the pointer stays good after the call; C linkage and
// default visibility let dlsym find the function by its plain name.
extern "C" __attribute__((visibility("default"))) const mf::devices::Table* mf_device_table() {
  static const mf::devices::Table table{
      .version = mf::devices::kTableVersion,
      .display_available = mf::devices::display_available,
      .open_window = mf::devices::open_window,
      .open_audio = mf::devices::open_audio,
      .open_haptics = mf::devices::open_haptics,
  };
  return &table;
}
