#pragma once
// What the automation interface (scripts, tests, tools) can read back from a running game.
//
// A scene's components register dump sections: `dump` in a script prints one JSON object made
// of every registered section plus "scene", "t" and "visible".

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace mf {

using Json = nlohmann::ordered_json;

namespace Automation {
using DumpSection = std::function<void(Json& out)>;
using SectionId = int;
// Adds a writer of dump fields; remove it when its owner goes (components do so in on_destroy).
SectionId add_dump_section(DumpSection section);
void remove_dump_section(SectionId id);
// The whole dump of the current state.
Json dump();
}  // namespace Automation

}  // namespace mf
