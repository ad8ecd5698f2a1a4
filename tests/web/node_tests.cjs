// Runs the engine tests built for node (mf_node_tests.js) with the navigation library loaded, as
// the page does before the game starts.
//   node tests/web/node_tests.cjs path/to/mf_node_tests.js path/to/recast-navigation.wasm.js [gtest flags]
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');

(async () => {
  const tests = path.resolve(process.argv[2]);
  const recast = pathToFileURL(path.resolve(process.argv[3])).href;
  const Recast = (await import(recast)).default;
  // The library's loader fetches its .wasm the browser's way; node hands it the bytes.
  const wasmBinary = fs.readFileSync(process.argv[3].replace(/\.js$/, '.wasm'));
  globalThis.mfRecast = await Recast({ wasmBinary });
  // The tests read their flags from the command line after these two paths.
  process.argv.splice(2, 2);
  require(tests);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
