// Exercises: sets bundled with the site (or opened from a folder on disk),
// each with its statement, its data file and questions whose reference
// answers the page holds. "Vérifier" runs the checker on the student's
// commands against the question's reference and shows its report.
import { el, remplacer } from './dom.js';

const $ = (id) => document.getElementById(id);
let series = [];
let choix = { serie: null, question: null };
let page = null;

// Reads a set from the files of its folder: enonce.txt (title on the first
// line, statement after), donnees.vorn, and per question NN.txt (the
// question) with NN.vorn (its reference). `fichiers` maps a path within the
// folder to its text.
export function lire_serie(id, fichiers) {
  const enonce = fichiers.get('enonce.txt');
  const donnees = fichiers.get('donnees.vorn');
  if (enonce === undefined || donnees === undefined) throw new Error('il faut enonce.txt et donnees.vorn');
  const [titre, ...reste] = enonce.replace(/\r\n/g, '\n').split('\n');
  const questions = [];
  for (const [chemin, texte] of [...fichiers].sort(([a], [b]) => a.localeCompare(b))) {
    const m = /^(?:questions\/)?(\d+)\.txt$/.exec(chemin);
    if (!m) continue;
    const reference = fichiers.get(chemin.replace(/\.txt$/, '.vorn'));
    if (reference === undefined) throw new Error(`${chemin} n'a pas de référence ${m[1]}.vorn`);
    questions.push({ numero: m[1], texte: texte.trim(), reference });
  }
  if (!questions.length) throw new Error('aucune question (01.txt et 01.vorn, …)');
  return { id, titre: titre.trim(), enonce: reste.join('\n').trim(), donnees, questions };
}

// The answer kept for a question, if any.
function reponse_gardee(serie, question) {
  try { return localStorage.getItem(`algrel.reponse.${serie.id}.${question.numero}`); } catch { return null; }
}

function garder_reponse() {
  if (!choix.question) return;
  try { localStorage.setItem(`algrel.reponse.${choix.serie.id}.${choix.question.numero}`, page.fichiers().commandes); } catch { /* kept in the editor only */ }
}

// Shows a set: its statement and its questions.
function montrer_serie(serie) {
  choix = { serie, question: null };
  remplacer($('enonce'), el('h3', { texte: serie.titre }), serie.enonce.split(/\n\s*\n/).map((p) => el('p', { texte: p })));
  remplacer($('questions'), serie.questions.map((q) => el('li', {},
    el('button', { class: 'question', 'data-numero': q.numero, texte: q.texte, onclick: () => choisir_question(q) }))));
  $('verifier').disabled = true;
  remplacer($('rapport'));
}

// Makes a question the current one: the set's data in the data tab, the
// answer kept for it (or an empty file) in the command tab.
function choisir_question(q) {
  garder_reponse();
  choix.question = q;
  for (const b of $('questions').querySelectorAll('button')) b.classList.toggle('choisie', b.dataset.numero === q.numero);
  page.charger_fichiers({ donnees: choix.serie.donnees, commandes: reponse_gardee(choix.serie, q) ?? '' });
  page.choisir_fichier('commandes');
  $('verifier').disabled = false;
  remplacer($('rapport'), el('p', { class: 'note', texte: 'Écrivez votre réponse dans l\'onglet commandes, puis « Vérifier ».' }));
}

// Rows as a short list of lines.
function liste_lignes(lignes, total) {
  const l = el('ul', { class: 'lignes' }, lignes.slice(0, 20).map((r) => el('li', {}, el('code', { texte: r.join(',') }))));
  if (total > Math.min(lignes.length, 20)) l.append(el('li', { texte: `… et ${total - Math.min(lignes.length, 20)} de plus` }));
  return l;
}

const VERDICTS = { identique: 'Bonne réponse : identique à la référence.', different: 'Réponse différente de la référence.', erreur: 'La référence ne s\'exécute pas.' };
const STATUTS = { identique: 'identique', different: 'différente', absente: 'absente de votre réponse (affichez-la avec @print)' };

// The counter-example's data text, whatever form the checker gives it in.
function texte_contre_exemple(doc) {
  const ce = doc.contre_exemple;
  if (typeof ce === 'string') return ce;
  if (ce && typeof ce === 'object') return ce.texte ?? ce.donnees ?? null;
  return null;
}

// Shows the checker's report; with a counter-example, both results on it.
async function montrer_rapport(doc, reference, reponse) {
  const r = $('rapport');
  remplacer(r, el('p', { class: `verdict ${doc.verdict}`, texte: VERDICTS[doc.verdict] ?? doc.verdict }));
  if (doc.erreur_reponse) {
    r.append(el('p', { class: 'erreur', texte: `Votre réponse s'arrête ligne ${doc.erreur_reponse.ligne} : ${doc.erreur_reponse.message}` }));
  }
  for (const rel of doc.relations || []) {
    const bloc = el('section', { class: 'relation-verifiee' }, el('h4', { texte: `${rel.nom} : ${STATUTS[rel.statut] ?? rel.statut}` }));
    if (rel.attributs_obtenus.length && rel.attributs_attendus.join(',') !== rel.attributs_obtenus.join(',')) {
      bloc.append(el('p', { texte: `Attributs attendus : ${rel.attributs_attendus.join(', ')} ; obtenus : ${rel.attributs_obtenus.join(', ')}` }));
    }
    if (rel.nb_manquantes) bloc.append(el('p', { texte: `${rel.nb_manquantes} ligne(s) manquante(s) :` }), liste_lignes(rel.manquantes, rel.nb_manquantes));
    if (rel.nb_en_trop) bloc.append(el('p', { texte: `${rel.nb_en_trop} ligne(s) en trop :` }), liste_lignes(rel.en_trop, rel.nb_en_trop));
    r.append(bloc);
  }
  const ce = texte_contre_exemple(doc);
  if (ce && doc.verdict === 'different') {
    r.append(el('h4', { texte: 'Contre-exemple : les données réduites où les deux diffèrent' }), el('pre', { class: 'contre-exemple', texte: ce }));
    const [a, b] = [await page.demander('executer', { donnees: ce, commandes: reference }), await page.demander('executer', { donnees: ce, commandes: reponse })];
    r.append(el('h4', { texte: 'La référence y affiche :' }), el('pre', { class: 'sortie-reference', texte: (a.resultat.sortie ?? '').trim() || '(rien)' }),
      el('h4', { texte: 'et votre réponse :' }), el('pre', { class: 'sortie-reponse', texte: ((b.resultat.sortie ?? '').trim() || '(rien)') + ((b.resultat.sortie_erreurs ?? '').trim() ? '\n' + b.resultat.sortie_erreurs.trim() : '') }));
  }
}

// Checks the student's commands against the current question.
async function verifier() {
  if (!choix.question) return;
  garder_reponse();
  const reponse = page.fichiers().commandes;
  remplacer($('rapport'), el('p', { class: 'note', texte: 'Vérification…' }));
  page.occuper(true);
  try {
    const { resultat } = await page.demander('corriger', { donnees: choix.serie.donnees, reference: choix.question.reference, reponse }, { contre_exemple: true });
    await montrer_rapport(resultat, choix.question.reference, reponse);
    $('rapport').scrollIntoView({ block: 'start' });
  } catch (e) {
    remplacer($('rapport'), el('p', { class: 'erreur', texte: e.message === 'arrêt' ? 'Vérification arrêtée.' : 'Vérification impossible : ' + e.message }));
  } finally {
    page.occuper(false);
  }
}

// Fills the set selector.
function lister_series(choisie) {
  remplacer($('serie'), series.map((s) => el('option', { value: s.id, texte: s.titre })));
  if (choisie) $('serie').value = choisie.id;
  const s = series.find((x) => x.id === $('serie').value);
  if (s) montrer_serie(s);
}

// Opens a set from a folder chosen on disk.
async function ouvrir_dossier(liste) {
  const fichiers = new Map();
  let nom = 'serie';
  for (const f of liste) {
    const parties = (f.webkitRelativePath || f.name).split('/');
    if (parties.length > 1) nom = parties[0];
    fichiers.set(parties.slice(parties.length > 1 ? 1 : 0).join('/'), await f.text());
  }
  try {
    const serie = lire_serie('disque-' + nom, fichiers);
    series = series.filter((s) => s.id !== serie.id).concat(serie);
    lister_series(serie);
    page.dire(`Série « ${serie.titre} » ouverte.`);
  } catch (e) {
    page.dire('Série illisible : ' + e.message);
  }
}

// Wires the exercise panel to the page.
export function installer_exercices(p) {
  page = p;
  series = (window.ALGREL_EXERCICES || []).map((s) => lire_serie(s.id, new Map(Object.entries(s.fichiers))));
  $('serie').addEventListener('change', () => { garder_reponse(); const s = series.find((x) => x.id === $('serie').value); if (s) montrer_serie(s); });
  $('verifier').addEventListener('click', verifier);
  $('ouvrir-serie').addEventListener('click', () => $('dossier-serie').click());
  $('dossier-serie').addEventListener('change', (ev) => { ouvrir_dossier([...ev.target.files]); ev.target.value = ''; });
  lister_series();
}

