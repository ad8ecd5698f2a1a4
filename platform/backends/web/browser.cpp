/*
 * Connects the game to its web page through emscripten: C++ calls run inline JavaScript, and the
 * page calls back through the exported mf_web_ functions. Saving starts with mount_saves(), which
 * hooks SQLite connections and installs the page's writer once the stored files are read; commits
 * then queue sync_saves(). The frame function and the mount callback sit in static storage because
 * they are called long after the functions that received them have returned. Strings coming from
 * JavaScript are allocated on the C heap and freed here.
 */
#include "platform/browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mf::web {
namespace {

std::function<bool()>& frame_function() {
  static std::function<bool()> f;
  return f;
}

void main_loop_tick() {
  if (!frame_function()()) emscripten_cancel_main_loop();
}

std::function<void(bool)>& mount_callback() {
  static std::function<void(bool)> f;
  return f;
}

// True from the first commit until sync_saves() clears it; commits in between share one queued
// write-back.
bool dirty = false;

// Every commit of any store connection marks the saves for writing back at the end of the frame
// (the hook runs before the commit is on disk, so the write-back cannot start here).
int on_commit(void*) {
  if (!dirty) {
    dirty = true;
    // The zero delay lets the current call stack return to the browser first, by which time the
    // commit has finished.
    emscripten_async_call([](void*) { sync_saves(); }, nullptr, 0);
  }
  // SQLite turns the commit into a rollback if this hook returns nonzero.
  return 0;
}

int hook_connection(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_commit_hook(db, on_commit, nullptr);
  return SQLITE_OK;
}

char* take_js_string(char* s) { return s; }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void mf_web_write_saves() { sync_saves(); }

extern "C" EMSCRIPTEN_KEEPALIVE void mf_web_saves_mounted(int ok) {
  // The callback is moved out of its slot before it runs, so it may itself replace the slot's
  // content.
  if (auto f = std::move(mount_callback())) f(ok != 0);
}

void mount_saves(const std::string& folder, std::function<void(bool)> ready) {
  mount_callback() = std::move(ready);
  // SQLite runs this for each connection opened from now on. A connection opened earlier gets no
  // commit hook, so mounting has to come before opening stores.
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(&hook_connection));
  // clang-format off
  EM_ASM({
    const folder = UTF8ToString($0);
    const done = (ok) => Module['_mf_web_saves_mounted'](ok ? 1 : 0);
    Module.mfReadSaves(folder).then((saves) => {
      if (saves.folder !== folder) {
        console.warn('saves: ' + saves.folder + ' was read, not ' + folder);
        done(false);
        return;
      }
      if (!saves.mounted) {
        // No writer is installed on this path, so later sync_saves() calls write nothing.
        done(false);
        return;
      }
      Module.mfSaves = Module.mfSaveWriter(folder);
      // A hidden tab may be closed without another event: write back whenever it hides.
      const now = () => Module['_mf_web_write_saves']();
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') now();
      });
      window.addEventListener('pagehide', now);
      done(saves.read);
    });
  }, folder.c_str());
  // clang-format on
}

void sync_saves() {
  // Cleared before the write starts, so that a later commit queues a write-back of its own.
  dirty = false;
  EM_ASM({
    if (Module.mfSaves) Module.mfSaves.write();
  });
}

bool saves_pending() {
  return dirty || EM_ASM_INT({ return Module.mfSaves && Module.mfSaves.running > 0 ? 1 : 0; });
}

void run_main_loop(std::function<bool()> frame) {
  frame_function() = std::move(frame);
  // Not simulating an endless loop: the caller's stack frame ends normally, so everything the
  // frame function uses must live on the heap.
  emscripten_set_main_loop(main_loop_tick, 0, false);
}

void fit_canvas() {
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size("#canvas", &css_w, &css_h);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = static_cast<int>(std::lround(css_w * ratio));
  const int h = static_cast<int>(std::lround(css_h * ratio));
  int cw = 0, ch = 0;
  emscripten_get_canvas_element_size("#canvas", &cw, &ch);
  // Setting a canvas's size clears it even when the size is the same, hence the comparison. A
  // canvas without a layout size keeps its old buffer.
  if (w > 0 && h > 0 && (w != cw || h != ch)) emscripten_set_canvas_element_size("#canvas", w, h);
}

namespace {
// Empty lines between separators are kept, but not one at the end: "a;;b;" gives "a", "", "b".
std::vector<std::string> split_lines(const char* text) {
  std::vector<std::string> out;
  std::string line;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n' || *p == ';') {
      out.push_back(line);
      line.clear();
    } else {
      line += *p;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}
}  // namespace

std::vector<std::string> page_arguments() {
  // clang-format off
  char* text = reinterpret_cast<char*>(EM_ASM_INT({
    const out = [];
    const params = new URLSearchParams(location.search);
    for (const entry of params) {
      const k = entry[0];
      const v = entry[1];
      if (k === 'script' || k === 'no-worker') continue;  // for the page, not the game
      out.push('--' + k);
      // A parameter without a value becomes a bare flag: `seed=3&offline` is joined as "--seed",
      // "3", "--offline", one per line.
      if (v !== "") out.push(v);
    }
    return allocateUTF8(out.join('\n'));
  }));
  // clang-format on
  std::vector<std::string> out;
  std::string word;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      out.push_back(word);
      word.clear();
    } else {
      word += *p;
    }
  }
  if (!word.empty()) out.push_back(word);
  std::free(take_js_string(text));
  return out;
}

std::vector<std::string> page_script() {
  char* text = reinterpret_cast<char*>(EM_ASM_INT({
    const script = new URLSearchParams(location.search).get('script');
    return allocateUTF8(script || "");
  }));
  auto out = split_lines(text);
  std::free(text);
  return out;
}

bool browser_online() {
  // Only an explicit false counts as offline; a missing navigator object counts as online.
  return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; }) != 0;
}

bool open_in_browser(const std::string& url) {
  return EM_ASM_INT({
           try {
             return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0;
           } catch (e) {
             return 0;
           }
         },
         url.c_str()) != 0;
}

void resume_audio() {
  // emscripten's OpenAL keeps its WebAudio contexts here.
  EM_ASM({
    if (typeof AL !== 'undefined' && AL.contexts) {
      for (const ctx of Object.values(AL.contexts)) {
        if (ctx && ctx.audioCtx && ctx.audioCtx.state === 'suspended') ctx.audioCtx.resume();
      }
    }
  });
}

void mark(const char* name) {
  EM_ASM({ if (Module.mark) Module.mark(UTF8ToString($0)); }, name);
}

void console_line(const std::string& line) {
  EM_ASM({ console.log(UTF8ToString($0)); }, line.c_str());
}

}  // namespace mf::web
