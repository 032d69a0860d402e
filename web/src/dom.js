// Small helpers to build the page's elements. Every text that comes from a
// file, a link or the engine goes in through textContent, never as HTML.

// Makes an element with the given attributes and children (texts or nodes).
export function el(nom, attributs = {}, ...enfants) {
  const e = document.createElement(nom);
  for (const [cle, valeur] of Object.entries(attributs)) {
    if (valeur === undefined || valeur === null || valeur === false) continue;
    if (cle === 'texte') e.textContent = String(valeur);
    else if (cle.startsWith('on')) e.addEventListener(cle.slice(2), valeur);
    else e.setAttribute(cle, valeur === true ? '' : String(valeur));
  }
  for (const enfant of enfants) ajouter(e, enfant);
  return e;
}

// Appends a text or a node (or a list of them) to a parent.
export function ajouter(parent, enfant) {
  if (enfant === undefined || enfant === null || enfant === false) return;
  if (Array.isArray(enfant)) { for (const x of enfant) ajouter(parent, x); return; }
  parent.append(enfant instanceof Node ? enfant : document.createTextNode(String(enfant)));
}

// Empties an element and fills it again.
export function remplacer(parent, ...enfants) {
  parent.replaceChildren();
  for (const enfant of enfants) ajouter(parent, enfant);
}

// Offers a text (or a Blob) as a file to download under a name.
export function telecharger(nom, texte, type = 'text/plain') {
  const url = URL.createObjectURL(texte instanceof Blob ? texte : new Blob([texte], { type: type + ';charset=utf-8' }));
  const a = el('a', { href: url, download: nom });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// Copies a text to the clipboard, falling back on a selected text area where
// the clipboard API is refused (pages opened from disk).
export async function copier(texte) {
  try {
    await navigator.clipboard.writeText(texte);
    return true;
  } catch {
    const zone = el('textarea', { 'aria-hidden': 'true', style: 'position:fixed;left:-9999px' });
    zone.value = texte;
    document.body.append(zone);
    zone.select();
    let fait = false;
    try { fait = document.execCommand('copy'); } catch { fait = false; }
    zone.remove();
    return fait;
  }
}
