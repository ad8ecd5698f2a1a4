#pragma once
// What the game needs from the page it runs in (the web build only): the frame loop, the canvas,
// the save folder in IndexedDB, the page's arguments, links and the network state.

#include <functional>
#include <string>
#include <vector>

namespace mf::web {

// Mounts `folder` on IndexedDB and calls `ready` once the saved files are back in it (or at once
// with `ok` false if IndexedDB is unavailable; the folder then lives for this page only). From
// then on the folder is written back at the end of the frame of every store commit, and at once
// whenever the page is hidden or closed.
void mount_saves(const std::string& folder, std::function<void(bool ok)> ready);
// Writes the changed files of the save folder back to IndexedDB now, in one transaction.
void sync_saves();
// True while a write-back is running or due.
bool saves_pending();

// Runs `frame` once per display refresh until it returns false. Returns at once; the page keeps
// the game alive.
void run_main_loop(std::function<bool()> frame);

// Sizes the canvas's drawing buffer to its size on the page times the device pixel ratio (call
// once a frame: resizes and orientation changes follow).
void fit_canvas();

// The page's arguments: `?scene=1&seed=3&offline` gives {"--scene", "1", "--seed", "3",
// "--offline"}; `script` (see page_script()) and `no-worker` (the page skips its service worker)
// are taken out.
std::vector<std::string> page_arguments();
// The script lines passed in the page's address (`script=` with lines split at `;` or newlines).
std::vector<std::string> page_script();
// Whether the browser reports a network connection.
bool browser_online();
// Opens `url` in a new tab or the system's browser; false if the page blocked it.
bool open_in_browser(const std::string& url);
// Resumes the page's audio (browsers keep it suspended until the first touch or key).
void resume_audio();

// Notes that the start-up step `name` is over now (the page's start-up marks, for the benchmark).
void mark(const char* name);

// Prints one line on the page's console (where tests read the JSON lines).
void console_line(const std::string& line);

}  // namespace mf::web
