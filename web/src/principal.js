// The page: two editors, a run in the engine, and the result panes.
import { el, remplacer, telecharger, copier } from './dom.js';
import { creer_editeur, texte_de, remplacer_texte, marquer, figer } from './editeur.js';
import { demander, arreter, demarrer, occupe, mode_actuel } from './moteur.js';
import { problemes_du_run, lire_resume, placer_ligne } from './diagnostics.js';
import { tableau_relation } from './tableau.js';
import { couper_lignes } from './lignes.js';
import { lire_let, relier, dessiner_arbre } from './arbre.js';
import { relire_local, garder_local, faire_lien, lire_fragment } from './partage.js';
import { installer_exercices } from './exercices.js';
import { installer_aide } from './aide.js';

const EXEMPLE = {
  donnees: '@relation EMP: personne,ville,age\n@data EMP: alice,lyon,30\n@data EMP: bob,paris,25\n@relation VILLES: ville,pays\n@data VILLES: lyon,fr\n@data VILLES: paris,fr\n',
  commandes: '@let PAYS: (EMP JOIN VILLES) PROJECT personne,pays\n@print PAYS:\n',
};
// Rows per relation the steps keep: all of a small run's (up to 10 000);
// past a megabyte of input, 1 000, so that handing the steps to the page
// and drawing them never holds it long.
const lignes_relevees = (f) => (f.donnees.length + f.commandes.length > 1e6 ? 1000 : 10000);
const TAILLE_VERIFICATION = 20000; // files past this size are checked only at each run

const $ = (id) => document.getElementById(id);
let numero_run = 0; // the current run; a stopped or newer run changes it
const etat = { fichier: 'commandes', dernier: null, noms: new Set(), attributs: new Set(), sortie: '', sql: '' };
const editeurs = {};
// Files too large for the editor: held as text, the editor showing their
// first lines read-only. A document of a million lines in the editor would
// fill the page's memory with small objects whose collection holds it for
// seconds at a time.
const SEUIL_EDITEUR = 4 * 1024 * 1024;
const LIGNES_APERCU = 200;
const gros = { donnees: null, commandes: null };

// The two files exactly as typed or opened (kept, shared, run).
function textes() {
  return { donnees: gros.donnees ?? texte_de(editeurs.donnees), commandes: gros.commandes ?? texte_de(editeurs.commandes) };
}

// Puts a text in one of the two files: in the editor, or, past the
// editor's size, held aside with its first lines shown.
function poser_texte(nom, texte) {
  const avis = $('avis-' + nom);
  if (texte.length <= SEUIL_EDITEUR) {
    gros[nom] = null;
    figer(editeurs[nom], false);
    avis.hidden = true;
    remplacer_texte(editeurs[nom], texte);
    return;
  }
  gros[nom] = texte;
  remplacer_texte(editeurs[nom], couper_lignes(texte, LIGNES_APERCU).tete);
  figer(editeurs[nom], true);
  remplacer(avis, `Fichier de ${(texte.length / 1048576).toFixed(1)} Mo : l'éditeur n'en montre que les ${LIGNES_APERCU} premières lignes, en lecture seule ; il est exécuté en entier. Trop grand pour être gardé dans le navigateur : gardez-le sur le disque. `,
    el('button', { texte: 'Le modifier en entier', onclick: () => { const t = gros[nom]; gros[nom] = null; figer(editeurs[nom], false); avis.hidden = true; remplacer_texte(editeurs[nom], t); } }));
  avis.hidden = nom !== etat.fichier;
}

// The two files as run: exactly as typed, so that the page's run is
// algrel's byte for byte (the engine's documents place each error and step
// in its own file).
export function fichiers() {
  return textes();
}

// Puts both files in the editors.
export function charger_fichiers(f) {
  poser_texte('donnees', f.donnees);
  poser_texte('commandes', f.commandes);
}

// Shows a short message in the status area.
function dire(texte) {
  $('etat').textContent = texte;
}

// Shows one of the tabs of a tab list and hides the others' panels.
function montrer_onglet(onglet) {
  const liste = onglet.closest('[role=tablist]');
  for (const o of liste.querySelectorAll('[role=tab]')) {
    const choisi = o === onglet;
    o.setAttribute('aria-selected', String(choisi));
    o.tabIndex = choisi ? 0 : -1;
    $(o.getAttribute('aria-controls')).hidden = !choisi;
  }
}

// Tab lists: a click or the arrow keys choose a tab.
function installer_onglets() {
  for (const liste of document.querySelectorAll('[role=tablist]')) {
    const onglets = [...liste.querySelectorAll('[role=tab]')];
    onglets.forEach((o, k) => {
      o.addEventListener('click', () => { montrer_onglet(o); if (o.id.startsWith('onglet-')) choisir_fichier(o.id.slice(7)); });
      o.addEventListener('keydown', (ev) => {
        const pas = ev.key === 'ArrowRight' ? 1 : ev.key === 'ArrowLeft' ? -1 : 0;
        if (!pas) return;
        const suivant = onglets[(k + pas + onglets.length) % onglets.length];
        suivant.focus();
        suivant.click();
      });
    });
  }
}

// Makes one of the two files the one shown and edited.
function choisir_fichier(nom) {
  etat.fichier = nom;
  montrer_onglet($('onglet-' + nom));
  for (const n of ['donnees', 'commandes']) $('avis-' + n).hidden = !(gros[n] !== null && n === nom);
}

// The names completion offers: those of the data file and of the last run.
function noms_connus() {
  const relations = new Set(etat.noms);
  const attributs = new Set(etat.attributs);
  for (const m of texte_de(editeurs.donnees).matchAll(/@relation ([A-Za-z0-9_]+):\s*([A-Za-z0-9_,]+)/g)) {
    relations.add(m[1]);
    for (const a of m[2].split(',')) attributs.add(a);
  }
  return { relations, attributs };
}

let problemes_montres = '';

// Shows the problems in the list below the editors and marks them in place
// (unchanged problems are left as they are, so that an open explanation
// stays open while the check after typing runs again).
function montrer_problemes(problemes) {
  const cle = JSON.stringify(problemes);
  if (cle === problemes_montres) return;
  problemes_montres = cle;
  for (const nom of ['donnees', 'commandes']) {
    marquer(editeurs[nom], problemes.filter((p) => p.fichier === nom).map((p) => ({
      ...p, message: [p.message, p.explication, p.suggestion && `Suggestion : ${p.suggestion}`].filter(Boolean).join('\n'),
    })));
  }
  remplacer($('erreurs'), problemes.map((p) => {
    const colonnes = p.colonne_debut ? `, colonnes ${p.colonne_debut}–${p.colonne_fin}` : '';
    const lieu = `${p.fichier === 'donnees' ? 'données' : 'commandes'}, ligne ${p.ligne}${colonnes}`;
    return el('li', { class: p.gravite === 'error' ? 'erreur' : 'avertissement', 'data-fichier': p.fichier, 'data-ligne': p.ligne },
      el('button', { class: 'lieu', texte: lieu, onclick: () => aller_a(p.fichier, p.ligne) }),
      el('span', { class: 'message', texte: ' ' + p.message }),
      p.explication && el('p', { class: 'explication', texte: p.explication }),
      p.suggestion && el('p', { class: 'suggestion', texte: 'Suggestion : ' + p.suggestion }));
  }));
  if (!problemes.length) $('erreurs').append(el('li', { class: 'aucune', texte: 'Aucune erreur.' }));
}

// Puts the cursor at the start of a line of one of the files.
function aller_a(fichier, ligne) {
  choisir_fichier(fichier);
  const vue = editeurs[fichier];
  const l = vue.state.doc.line(Math.min(Math.max(ligne, 1), vue.state.doc.lines));
  vue.dispatch({ selection: { anchor: l.from }, scrollIntoView: true });
  vue.focus();
}

const LIGNES_SORTIE = 2000; // lines of the output file shown at once

// The output file: whole when short; else its first lines, the rest on
// demand (laying out a million lines would hold the page for seconds). The
// worker cuts long files itself and hands the whole one over as a Blob.
function montrer_sortie(resultat) {
  const { tete, en_plus } = resultat.fichier_entier
    ? { tete: resultat.sortie, en_plus: resultat.lignes_en_plus }
    : couper_lignes(resultat.sortie, LIGNES_SORTIE);
  $('sortie').textContent = tete;
  const note = $('suite-sortie');
  note.hidden = en_plus === 0;
  if (!en_plus) return;
  remplacer(note, `… et ${en_plus.toLocaleString('fr-FR')} lignes de plus. `,
    el('button', { texte: 'Tout afficher', onclick: async () => { $('sortie').textContent = await texte_sortie(); note.hidden = true; } }));
}

// The whole output file of the last run, as text.
async function texte_sortie() {
  return typeof etat.sortie === 'string' ? etat.sortie : etat.sortie.text();
}

// The summary as a table.
function montrer_resume(sortie_standard) {
  const lignes = lire_resume(sortie_standard);
  remplacer($('resume'), el('table', { class: 'resume' },
    el('thead', {}, el('tr', {}, ['Nom', 'COL', 'TUPL', 'T_ACT'].map((t) => el('th', { scope: 'col', texte: t })))),
    el('tbody', {}, lignes.map((r) => el('tr', {}, el('td', { texte: r.nom }), el('td', { texte: r.col }), el('td', { texte: r.tupl }), el('td', { texte: r.t_act }))))),
  el('p', { class: 'note', texte: `${lignes.length} relation(s)` }));
}

// The place of an instruction for a person: file and line.
function lieu_instruction(instr, f) {
  if (instr.ligne_fichier) {
    const fichier = instr.fichier === 0 || /donn/i.test(String(instr.fichier)) ? 'données' : 'commandes';
    return `${fichier}, ligne ${instr.ligne_fichier}`;
  }
  const lieu = placer_ligne(instr.ligne, f);
  return `${lieu.fichier === 'donnees' ? 'données' : 'commandes'}, ligne ${lieu.ligne}`;
}

// Lets the page paint and answer between slices of work that would
// otherwise hold it: answers true when `numero` is no longer the current run.
async function ceder(numero) {
  await new Promise((r) => setTimeout(r, 0));
  return numero !== numero_run;
}

// The steps: each statement with the relations it made or filled, drawn a
// slice at a time so that a long program never holds the page.
async function montrer_etapes(trace, f, numero) {
  const boite = $('etapes');
  remplacer(boite);
  let tranche = performance.now();
  for (const instr of trace.instructions || []) {
    if (performance.now() - tranche > 40) {
      if (await ceder(numero)) return;
      tranche = performance.now();
    }
    const section = el('section', { class: 'etape' },
      el('h3', {}, el('span', { class: 'lieu', texte: lieu_instruction(instr, f) + ' ' }), el('code', { texte: instr.texte })));
    for (const r of instr.relations || []) {
      const titre = `${r.nom} : ${r.attributs.length} attribut(s), ${r.t_act} ligne(s) (T_ACT), ${r.tupl} emplacement(s) (TUPL)`;
      section.append(el('h4', { texte: titre + (r.produit ? ' — produit de la jointure, lignes non gardées' : '') }));
      if (!r.produit) section.append(tableau_relation(r));
    }
    if (instr.affichee) section.append(el('p', { class: 'note', texte: `${instr.affichee} est écrite dans le fichier de sortie.` }));
    boite.append(section);
  }
  if (!boite.childElementCount) boite.append(el('p', { class: 'note', texte: 'Aucune instruction exécutée.' }));
}

// The trees of the @let statements.
function montrer_arbres(trace) {
  const boite = $('arbre');
  remplacer(boite);
  remplacer($('lignes-noeud'));
  const connues = new Map();
  const choisir = (relation, titre) => {
    remplacer($('lignes-noeud'), el('h3', { texte: titre }), tableau_relation(relation));
  };
  for (const instr of trace.instructions || []) {
    const lecture = /^@let /.test(instr.texte) ? lire_let(instr.texte) : null;
    if (lecture) {
      lecture.texte = instr.texte;
      relier(lecture, instr.relations || []);
      const vues = new Map(connues);
      boite.append(dessiner_arbre(lecture, (nom) => vues.get(nom), choisir));
    }
    for (const r of instr.relations || []) connues.set(r.nom, r);
  }
  if (!boite.childElementCount) boite.append(el('p', { class: 'note', texte: 'Aucune instruction @let.' }));
}

// The SQL translation in the chosen dialect: a long script shows its first
// lines, and "Copier" copies it whole.
async function montrer_sql() {
  try {
    const { resultat } = await demander('traduire', fichiers(), $('dialecte').value);
    etat.sql = resultat.fichier_entier ?? resultat.sql ?? '';
    let texte = resultat.sql ?? '';
    if (resultat.lignes_en_plus) texte += `-- … et ${resultat.lignes_en_plus.toLocaleString('fr-FR')} lignes de plus : « Copier » copie le script entier.\n`;
    if (resultat.sortie_erreurs) texte += (texte ? '\n' : '') + '-- ' + resultat.sortie_erreurs.trim().split('\n').join('\n-- ');
    $('sql').textContent = texte;
  } catch (e) {
    if (e.message !== 'arrêt') $('sql').textContent = '-- traduction impossible : ' + e.message;
  }
}

// One run: the output file and the summary first, then the steps, the trees
// and the translation, each shown as soon as it is ready.
async function executer() {
  const f = fichiers();
  const numero = ++numero_run;
  occuper(true);
  dire('Exécution…');
  const debut = performance.now();
  try {
    const { resultat: brut, duree: duree_moteur } = await demander('executer', f);
    // The module answers null for an output file the run did not make.
    const resultat = { ...brut, sortie: brut.sortie ?? '', sortie_standard: brut.sortie_standard ?? '', sortie_erreurs: brut.sortie_erreurs ?? '' };
    if (numero !== numero_run) return;
    document.body.dataset.dureeMoteur = String(Math.round(duree_moteur));
    const recu = performance.now();
    etat.sortie = resultat.fichier_entier ?? resultat.sortie;
    montrer_sortie(resultat);
    $('sortie-standard').textContent = resultat.sortie_standard;
    $('sortie-erreurs').textContent = resultat.sortie_erreurs;
    montrer_resume(resultat.sortie_standard);
    montrer_problemes(problemes_du_run({ sortie_erreurs: resultat.sortie_erreurs }, f));
    const duree = performance.now() - debut;
    dire(`Exécuté en ${Math.round(duree)} ms${resultat.sortie_erreurs.trim() ? ' — avec erreur' : ''}`);
    document.body.dataset.premiersResultats = String(Math.round(duree));
    document.body.dataset.dureeAffichage = String(Math.round(performance.now() - recu));
    const { resultat: trace } = await demander('tracer', f, { lignes: lignes_relevees(f) });
    if (numero !== numero_run) return;
    etat.dernier = trace;
    etat.noms = new Set();
    etat.attributs = new Set();
    for (const i of trace.instructions || []) for (const r of i.relations || []) {
      if (!r.nom.startsWith('#')) etat.noms.add(r.nom);
      r.attributs.forEach((a) => etat.attributs.add(a));
    }
    montrer_problemes(problemes_du_run({ trace }, f));
    await montrer_etapes(trace, f, numero);
    if (numero !== numero_run) return;
    montrer_arbres(trace);
    await montrer_sql();
    if (numero !== numero_run) return;
    dire(`Exécuté en ${Math.round(duree)} ms (étapes en ${Math.round(performance.now() - debut)} ms)${resultat.sortie_erreurs.trim() ? ' — avec erreur' : ''}`);
  } catch (e) {
    if (numero === numero_run) dire(e.message === 'arrêt' ? 'Exécution arrêtée.' : 'Échec : ' + e.message);
  } finally {
    if (numero === numero_run) occuper(false);
  }
}

let minuterie = null;

// Marks the engine busy (Exécuter off, Arrêter on) or free, for work other
// than a run (a check of an exercise) that Arrêter must end too.
function occuper(oui) {
  $('executer').disabled = oui;
  $('arreter').disabled = !oui;
  document.body.classList.toggle('en-cours', oui);
}

let a_garder = false;

// Keeps the files in the browser if they changed since last kept.
function garder() {
  if (!a_garder || gros.donnees !== null || gros.commandes !== null) return;
  a_garder = false;
  if (!garder_local(textes())) dire('Le navigateur refuse de garder les fichiers (trop grands ?) : téléchargez-les.');
}

// After each edit: small files are kept at once (a reload right after
// typing loses nothing), large ones shortly after typing stops; small
// programs are checked then too.
function apres_frappe() {
  a_garder = true;
  if (editeurs.donnees.state.doc.length + editeurs.commandes.state.doc.length < 200000) garder();
  if (gros.donnees !== null || gros.commandes !== null) return;
  clearTimeout(minuterie);
  minuterie = setTimeout(async () => {
    garder();
    const f = fichiers();
    if (f.donnees.length + f.commandes.length > TAILLE_VERIFICATION || occupe()) return;
    try {
      const { resultat: trace } = await demander('tracer', f, { lignes: 0 });
      const g = fichiers();
      if (g.donnees === f.donnees && g.commandes === f.commandes) montrer_problemes(problemes_du_run({ trace }, f));
    } catch { /* a stopped run ends the check too */ }
  }, 500);
}

// Opens .vorn files: a file named like "données" goes in the data tab, the
// others in the tab shown.
async function ouvrir(liste) {
  for (const fichier of liste) {
    const texte = await fichier.text();
    const cible = /donn/i.test(fichier.name) ? 'donnees' : etat.fichier;
    poser_texte(cible, texte);
    choisir_fichier(cible);
    dire(`Fichier « ${fichier.name} » ouvert dans ${cible === 'donnees' ? 'données' : 'commandes'}.`);
  }
}

// Shares both files in a link, shown and copied.
async function partager() {
  try {
    if (gros.donnees !== null || gros.commandes !== null) throw new Error('un fichier est trop grand pour tenir dans un lien');
    const lien = await faire_lien(textes());
    const boite = $('lien-partage');
    const champ = el('input', { type: 'text', readonly: true, 'aria-label': 'Lien de partage', 'data-testid': 'lien' });
    champ.value = lien;
    remplacer(boite, el('label', { texte: 'Lien : ' }, champ));
    boite.hidden = false;
    history.replaceState(null, '', lien);
    const copie = await copier(lien);
    dire(copie ? 'Lien copié.' : 'Lien prêt : copiez-le.');
    champ.select();
  } catch (e) {
    dire('Partage impossible : ' + e.message);
  }
}

// The theme: the one chosen before, else the system's.
function installer_theme() {
  const garde = (() => { try { return localStorage.getItem('algrel.theme'); } catch { return null; } })();
  const sombre = garde ? garde === 'sombre' : matchMedia('(prefers-color-scheme: dark)').matches;
  document.documentElement.dataset.theme = sombre ? 'sombre' : 'clair';
  $('theme').addEventListener('click', () => {
    const t = document.documentElement.dataset.theme === 'sombre' ? 'clair' : 'sombre';
    document.documentElement.dataset.theme = t;
    try { localStorage.setItem('algrel.theme', t); } catch { /* kept for this visit only */ }
  });
}

// Opens or closes a side panel.
function basculer_volet(bouton, volet) {
  const ouvert = volet.hidden;
  volet.hidden = !ouvert;
  bouton.setAttribute('aria-expanded', String(ouvert));
  if (ouvert) volet.querySelector('select, button, a, [tabindex]')?.focus();
}

async function demarrer_page() {
  installer_theme();
  let initiaux = EXEMPLE;
  let depuis_lien = false;
  let lien_abime = false;
  try {
    const lien = await lire_fragment(location.hash);
    if (lien) { initiaux = lien; depuis_lien = true; }
  } catch {
    lien_abime = true;
  }
  if (!depuis_lien) initiaux = relire_local() ?? EXEMPLE;
  const options = { changement: apres_frappe, executer, noms: noms_connus };
  editeurs.donnees = creer_editeur($('editeur-donnees'), initiaux.donnees, { ...options, etiquette: 'Fichier de données' });
  editeurs.commandes = creer_editeur($('editeur-commandes'), initiaux.commandes, { ...options, etiquette: 'Fichier de commandes' });
  if (depuis_lien) garder_local(initiaux);
  installer_onglets();
  choisir_fichier('commandes');
  window.addEventListener('pagehide', garder);
  document.addEventListener('visibilitychange', garder);
  $('executer').addEventListener('click', executer);
  $('arreter').addEventListener('click', () => {
    numero_run++;
    if (arreter()) dire('Exécution arrêtée.');
    occuper(false);
  });
  document.addEventListener('keydown', (ev) => {
    if ((ev.ctrlKey || ev.metaKey) && ev.key === 'Enter') { ev.preventDefault(); if (!$('executer').disabled) executer(); }
  });
  $('telecharger-sortie').addEventListener('click', () => telecharger('sortie.vorn', etat.sortie));

  $('telecharger-fichier').addEventListener('click', () => telecharger(etat.fichier === 'donnees' ? 'donnees.vorn' : 'commandes.vorn', textes()[etat.fichier]));
  $('ouvrir').addEventListener('click', () => $('fichiers').click());
  $('fichiers').addEventListener('change', (ev) => { ouvrir([...ev.target.files]); ev.target.value = ''; });
  document.addEventListener('dragover', (ev) => ev.preventDefault());
  document.addEventListener('drop', (ev) => { ev.preventDefault(); ouvrir([...ev.dataTransfer.files]); });
  $('partager').addEventListener('click', partager);
  $('dialecte').addEventListener('change', montrer_sql);
  $('copier-sql').addEventListener('click', async () => {
    const sql = typeof etat.sql === 'string' ? etat.sql : await etat.sql.text();
    dire((await copier(sql)) ? 'SQL copié.' : 'Copie refusée : sélectionnez le texte.');
  });
  $('bouton-aide').addEventListener('click', () => basculer_volet($('bouton-aide'), $('aide')));
  $('bouton-exercices').addEventListener('click', () => basculer_volet($('bouton-exercices'), $('exercices')));
  window.addEventListener('hashchange', async () => {
    try { const f = await lire_fragment(location.hash); if (f) charger_fichiers(f); } catch { dire('Ce lien est abîmé.'); }
  });
  const page = { fichiers, charger_fichiers, choisir_fichier, executer, dire, demander, occuper };
  installer_aide($('aide'), page);
  installer_exercices(page);
  await demarrer();
  document.body.dataset.moteur = mode_actuel();
  document.body.dataset.pret = 'oui';
  if (lien_abime) dire('Ce lien est abîmé : les fichiers gardés dans le navigateur sont rouverts.');
  else dire(mode_actuel() === 'page' ? 'Prêt (sans worker : une longue exécution bloque la page).' : 'Prêt.');
}

demarrer_page();
