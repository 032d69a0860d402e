// Loading under Node.js from an ES module: the loader expects the globals of
// a CommonJS script, which an ES module does not have, and Node's fetch
// cannot read a file: URL. The .wasm beside the module (the loader's
// wasmBinaryFile, a file: URL there) is read from disk
// (process.getBuiltinModule: Node.js 20.16 or later).
if (typeof process == 'object' && process.versions && process.versions.node) {
  var __dirname = '';
  var require = function (nom) { return process.getBuiltinModule(nom); };
  if (!Module['wasmBinary'] && !Module['instantiateWasm']) {
    Module['instantiateWasm'] = function (imports, recevoir) {
      var octets = require('fs').readFileSync(new URL(wasmBinaryFile));
      var instance = new WebAssembly.Instance(new WebAssembly.Module(octets), imports);
      recevoir(instance);
      return instance.exports;
    };
  }
}
