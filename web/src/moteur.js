// The page's side of the engine: it sends requests to the worker and hands
// back their answers. Served over http the engine runs in a Web Worker, so
// that the page keeps answering and a run can be stopped at once. Opened
// from disk, where a worker may be refused, it tries a worker made from the
// engine's text, and failing that runs the engine in the page itself.

let travailleur = null; // the Worker, or null when the engine runs in the page
let dans_la_page = null; // AlgrelTravailleur once loaded in the page
let mode = null; // 'travailleur' or 'page'
let prochain_id = 1;
const en_attente = new Map(); // id -> {resoudre, rejeter}

// Loads a classic script and waits for it.
function charger_script(src) {
  return new Promise((resoudre, rejeter) => {
    const s = document.createElement('script');
    s.src = src;
    s.onload = () => resoudre();
    s.onerror = () => rejeter(new Error('impossible de charger ' + src));
    document.head.append(s);
  });
}

// Answers a message of the worker by settling the request it names.
function recevoir(evenement) {
  const { id, resultat, duree, erreur } = evenement.data;
  const attente = en_attente.get(id);
  if (!attente) return;
  en_attente.delete(id);
  if (erreur !== undefined) attente.rejeter(new Error(erreur));
  else attente.resoudre({ resultat, duree });
}

// Makes a worker, from the served script or, opened from disk, from the
// engine's text; null when the browser refuses both.
async function creer_travailleur() {
  try {
    if (location.protocol === 'http:' || location.protocol === 'https:') {
      return new Worker('travailleur.mjs', { type: 'module' });
    }
    if (typeof window.ALGREL_SOURCE_TRAVAILLEUR !== 'string') await charger_script('travailleur-local.js');
    const url = URL.createObjectURL(new Blob([window.ALGREL_SOURCE_TRAVAILLEUR], { type: 'text/javascript' }));
    return new Worker(url);
  } catch {
    return null;
  }
}

// Gets the engine ready; answers 'travailleur' or 'page'.
let demarrage = null;
export function demarrer() {
  if (!demarrage) demarrage = preparer();
  return demarrage;
}

async function preparer() {
  travailleur = await creer_travailleur();
  if (travailleur) {
    travailleur.onmessage = recevoir;
    mode = 'travailleur';
    return mode;
  }
  if (typeof window.ALGREL_SOURCE_TRAVAILLEUR !== 'string') await charger_script('travailleur-local.js');
  const url = URL.createObjectURL(new Blob([window.ALGREL_SOURCE_TRAVAILLEUR], { type: 'text/javascript' }));
  await charger_script(url);
  dans_la_page = window.AlgrelTravailleur;
  mode = 'page';
  return mode;
}

// Sends one request ({type, args}) and answers {resultat, duree}.
export async function demander(type, ...args) {
  await demarrer();
  if (mode === 'page') {
    // Let the page paint "en cours" before the engine holds it.
    await new Promise((r) => setTimeout(r, 30));
    return dans_la_page.traiter({ type, args });
  }
  const id = prochain_id++;
  return new Promise((resoudre, rejeter) => {
    en_attente.set(id, { resoudre, rejeter });
    travailleur.postMessage({ id, type, args });
  });
}

// Ends every request under way at once: the worker is ended and a fresh one
// made ready. Answers false when the engine runs in the page (nothing to stop).
export function arreter() {
  if (mode !== 'travailleur') return false;
  travailleur.terminate();
  for (const attente of en_attente.values()) attente.rejeter(new Error('arrêt'));
  en_attente.clear();
  travailleur = null;
  mode = null;
  demarrage = null;
  demarrer();
  return true;
}

// True while a request waits for its answer.
export function occupe() {
  return en_attente.size > 0;
}

// How the engine runs: 'travailleur', 'page' or null before the first run.
export function mode_actuel() {
  return mode;
}
