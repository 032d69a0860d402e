// The engine's side of a run: it receives requests {id, type, args}, calls
// the WebAssembly module and answers {id, resultat} or {id, erreur}. It runs
// in a Web Worker when the browser allows one, or in the page itself (see
// moteur.js) where it does not.
import * as algrel from 'algrel-module';

let pret = null;

// The module's functions, once it is ready (a module that must be
// initialised first exposes a promise or a function that makes it ready).
function moteur() {
  if (!pret) {
    pret = (async () => {
      const m = algrel;
      if (typeof m.pret === 'object' && m.pret && typeof m.pret.then === 'function') await m.pret;
      if (typeof m.initialiser === 'function') await m.initialiser();
      if (typeof m.charger === 'function') await m.charger();
      return m;
    })();
  }
  return pret;
}

// Runs one request against the module and returns its answer.
export async function traiter(demande) {
  const m = await moteur();
  const fonction = m[demande.type];
  if (typeof fonction !== 'function') throw new Error('fonction inconnue du module : ' + demande.type);
  const debut = performance.now();
  const resultat = await fonction(...demande.args);
  return { resultat, duree: performance.now() - debut };
}

// Wires `traiter` to a message port (the worker's global scope, or a stand-in).
export function brancher(portee) {
  portee.onmessage = async (evenement) => {
    const demande = evenement.data;
    try {
      const { resultat, duree } = await traiter(demande);
      portee.postMessage({ id: demande.id, resultat, duree });
    } catch (e) {
      portee.postMessage({ id: demande.id, erreur: String(e && e.message ? e.message : e) });
    }
  };
}

if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) brancher(self);
