// The engine's side of a run: it receives requests {id, type, args}, calls
// the WebAssembly module and answers {id, resultat} or {id, erreur}. It runs
// in a Web Worker when the browser allows one, or in the page itself (see
// moteur.js) where it does not.
import * as algrel from 'algrel-module';
import { couper_lignes, alleger_trace } from './lignes.js';

let pret = null;

// The module's functions, once it is ready: the module's default export
// loads it (compiling its WebAssembly once) and answers the object that
// carries them.
function moteur() {
  if (!pret) {
    pret = (async () => {
      if (typeof algrel.default === 'function') return algrel.default();
      return algrel;
    })();
    pret.catch(() => { pret = null; });
  }
  return pret;
}

const LIGNES_SORTIE = 2000; // lines of an output file the page shows at once

// Cuts a long output file (or SQL script, `champ`) into the lines the page
// shows at once and the count of the others; the whole file goes as a Blob,
// which the page can offer for download without ever holding its text.
export function couper_sortie(resultat, champ = 'sortie') {
  const texte = resultat[champ];
  if (typeof texte !== 'string' || texte.length < 1024 * 1024) return resultat;
  const { tete, en_plus } = couper_lignes(texte, LIGNES_SORTIE);
  if (!en_plus) return resultat;
  return { ...resultat, [champ]: tete, lignes_en_plus: en_plus, fichier_entier: new Blob([texte], { type: 'text/plain' }) };
}

// The request's files as algrel is given them: a data tab left blank is no
// data file at all (algrel would refuse an empty one as a syntax error).
export function sans_donnees_vides(args) {
  const [fichiers, ...reste] = args;
  if (!fichiers || typeof fichiers.donnees !== 'string' || fichiers.donnees.trim() !== '') return args;
  return [{ ...fichiers, donnees: null }, ...reste];
}

// Runs one request against the module and returns its answer; documents
// that come as JSON text are read here, away from the page.
export async function traiter(demande) {
  const m = await moteur();
  const fonction = m[demande.type];
  if (typeof fonction !== 'function') throw new Error('fonction inconnue du module : ' + demande.type);
  const debut = performance.now();
  let resultat = await fonction(...sans_donnees_vides(demande.args));
  if ((demande.type === 'tracer' || demande.type === 'corriger') && typeof resultat === 'string') resultat = JSON.parse(resultat);
  if (demande.type === 'executer') resultat = couper_sortie(resultat);
  if (demande.type === 'traduire') resultat = couper_sortie(resultat, 'sql');
  if (demande.type === 'tracer') resultat = alleger_trace(resultat, demande.args[1] && demande.args[1].lignes);
  return { resultat, duree: performance.now() - debut };
}

// Wires `traiter` to a message port (the worker's global scope, or a stand-in).
export function brancher(portee) {
  // Compile the module now, while the user reads the page, not at the first run.
  moteur().catch(() => { /* reported by the first request */ });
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
