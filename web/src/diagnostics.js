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

// Splits the digits of TUPL and T_ACT printed side by side without a blank
// (each is printed in 6 columns, and a count of 6 digits or more fills
// them): both have at least 6 digits, no leading zero, and T_ACT is at most
// TUPL (slot 0 holds the attribute names).
function separer_comptes(chiffres) {
  for (let n = chiffres.length - 6; n >= 6; n--) {
    const tupl = chiffres.slice(0, n);
    const t_act = chiffres.slice(n);
    if (t_act.length > 1 && t_act[0] === '0') continue;
    if (BigInt(t_act) <= BigInt(tupl)) return [Number(tupl), Number(t_act)];
  }
  return null;
}

// The summary's rows read from algrel's standard output: {nom, col, tupl,
// t_act}. Each line is the name in 20 columns, the record's identifier in
// 10, then COL, TUPL and T_ACT in 6 each (wider when a count needs it).
export function lire_resume(sortie_standard) {
  const lignes = [];
  const texte = sortie_standard || '';
  const debut = texte.indexOf('T_ACT');
  if (debut === -1) return lignes;
  for (const ligne of texte.slice(debut).split('\n').slice(1)) {
    if (ligne.length < 42) continue;
    const nom = ligne.slice(0, 20).trim();
    const col = Number(ligne.slice(30, 36));
    const reste = ligne.slice(36).trim().split(/\s+/);
    const comptes = reste.length === 2 ? reste.map(Number) : separer_comptes(reste[0]);
    if (!nom || !comptes || !Number.isInteger(col)) continue;
    lignes.push({ nom, col, tupl: comptes[0], t_act: comptes[1] });
  }
  return lignes;
}
