// Loading under Node.js from an ES module: the loader expects the globals of
// a CommonJS script, which an ES module does not have (the .wasm is inside;
// process.getBuiltinModule: Node.js 20.16 or later).
if (typeof process == 'object' && process.versions && process.versions.node) {
  var __dirname = '';
  var require = function (nom) { return process.getBuiltinModule(nom); };
}
