// Errors and warnings of a run, placed in the file where they are: from
// algrel-trace's document when it has them (with file, columns, French
// explanation and suggestion), else from algrel's own messages.

// How many line ends a text holds: algrel's line counter runs on from the
// data file into the command file without starting again.
function fins_de_ligne(texte) {
  let n = 0;
  for (let i = texte.indexOf('\n'); i !== -1; i = texte.indexOf('\n', i + 1)) n++;
  return n;
}

// Which of the two files a `fichier` field names (an index or a name).
function quel_fichier(fichier) {
  if (fichier === 0 || fichier === 1) return fichier === 0 ? 'donnees' : 'commandes';
  if (typeof fichier === 'string') {
    if (/donn/i.test(fichier)) return 'donnees';
    if (/command/i.test(fichier)) return 'commandes';
  }
  return null;
}

// Places algrel's line `ligne` in one of the two files: {fichier, ligne}.
// With a data file, the command file's first line is the data file's last
// line count plus one.
export function placer_ligne(ligne, fichiers) {
  if (!fichiers.donnees) return { fichier: 'commandes', ligne };
  const n = fins_de_ligne(fichiers.donnees);
  if (ligne > n) return { fichier: 'commandes', ligne: ligne - n };
  return { fichier: 'donnees', ligne };
}

// One entry's place: its own fields when present, else reckoned.
function placer(entree, fichiers) {
  const f = quel_fichier(entree.fichier);
  if (f && entree.ligne_fichier >= 1) return { fichier: f, ligne: entree.ligne_fichier };
  return placer_ligne(entree.ligne, fichiers);
}

// The problems of a run as {fichier, ligne, colonne_debut, colonne_fin,
// gravite, message, explication, suggestion}: the trace's errors and
// warnings when a trace is given, else the errors read from standard error.
export function problemes_du_run({ trace, sortie_erreurs }, fichiers) {
  const liste = [];
  if (trace && Array.isArray(trace.erreurs)) {
    for (const e of trace.erreurs) {
      const lieu = placer(e, fichiers);
      liste.push({
        ...lieu,
        colonne_debut: e.colonne_debut || 0,
        colonne_fin: e.colonne_fin || 0,
        gravite: 'error',
        message: e.code === 0 && !/^erreur de syntaxe/.test(e.message) ? `erreur de syntaxe (${e.message})` : e.message,
        explication: e.explication || '',
        suggestion: e.suggestion || '',
      });
    }
    for (const instr of trace.instructions || []) {
      for (const a of instr.avertissements || []) {
        const lieu = placer({ ...instr, ligne: instr.ligne }, fichiers);
        liste.push({ ...lieu, colonne_debut: 0, colonne_fin: 0, gravite: 'warning', message: a.message, explication: '', suggestion: '' });
      }
    }
    return liste;
  }
  for (const m of (sortie_erreurs || '').matchAll(/^ERREUR ligne (-?\d+) : (.*)$/gm)) {
    liste.push({ ...placer_ligne(Number(m[1]), fichiers), colonne_debut: 0, colonne_fin: 0, gravite: 'error', message: m[2], explication: '', suggestion: '' });
  }
  return liste;
}

// The summary's rows read from algrel's standard output: {nom, col, tupl, t_act}.
export function lire_resume(sortie_standard) {
  const lignes = [];
  const texte = sortie_standard || '';
  const debut = texte.indexOf('T_ACT');
  if (debut === -1) return lignes;
  for (const m of texte.slice(debut).matchAll(/^\s*(\S+)\s+\d+\s+(\d+)\s+(\d+)\s+(\d+)\s*$/gm)) {
    lignes.push({ nom: m[1], col: Number(m[2]), tupl: Number(m[3]), t_act: Number(m[4]) });
  }
  return lignes;
}
