// Keeping the two files: in the browser's storage (a reload loses nothing)
// and in a link whose fragment holds both, compressed (no server involved).

const CLE = 'algrel.fichiers.v1';
const PREFIXE = '#v1=';

// The files kept in the browser, or null.
export function relire_local() {
  try {
    const t = localStorage.getItem(CLE);
    if (!t) return null;
    const f = JSON.parse(t);
    return typeof f.donnees === 'string' && typeof f.commandes === 'string' ? f : null;
  } catch {
    return null;
  }
}

// Keeps the files in the browser; answers false when storage is refused or full.
export function garder_local(fichiers) {
  try {
    localStorage.setItem(CLE, JSON.stringify({ donnees: fichiers.donnees, commandes: fichiers.commandes }));
    return true;
  } catch {
    return false;
  }
}

// Bytes to base64url (no padding), by chunks so that large texts do not
// overflow the argument list.
function en_base64url(octets) {
  let binaire = '';
  for (let i = 0; i < octets.length; i += 0x8000) binaire += String.fromCharCode(...octets.subarray(i, i + 0x8000));
  return btoa(binaire).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function de_base64url(texte) {
  const b = texte.replace(/-/g, '+').replace(/_/g, '/');
  const binaire = atob(b + '='.repeat((4 - (b.length % 4)) % 4));
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
  return octets;
}

// Passes bytes through a compression or decompression stream, refusing an
// outcome past `limite` bytes before holding it all (a crafted link could
// otherwise inflate to gigabytes).
async function transformer(octets, flux, limite = Infinity) {
  const lecteur = new Blob([octets]).stream().pipeThrough(flux).getReader();
  const morceaux = [];
  let total = 0;
  for (;;) {
    const { done, value } = await lecteur.read();
    if (done) break;
    total += value.length;
    if (total > limite) { await lecteur.cancel(); throw new Error('lien trop grand'); }
    morceaux.push(value);
  }
  const tout = new Uint8Array(total);
  let k = 0;
  for (const m of morceaux) { tout.set(m, k); k += m.length; }
  return tout;
}

// The link (the page's address and a fragment) that holds both files.
export async function faire_lien(fichiers) {
  const json = new TextEncoder().encode(JSON.stringify({ d: fichiers.donnees, c: fichiers.commandes }));
  const compresse = await transformer(json, new CompressionStream('deflate-raw'));
  return location.href.split('#')[0] + PREFIXE + en_base64url(compresse);
}

// The files a fragment holds, or null when it holds none; throws on a
// damaged link so that the page can say so rather than lose the local files.
export async function lire_fragment(fragment) {
  if (!fragment.startsWith(PREFIXE)) return null;
  const octets = de_base64url(fragment.slice(PREFIXE.length));
  // A link is small; a decompressed text past 64 MiB is no honest link.
  const flux = new DecompressionStream('deflate-raw');
  const texte = new TextDecoder('utf-8', { fatal: true }).decode(await transformer(octets, flux, 64 * 1024 * 1024));
  const f = JSON.parse(texte);
  if (typeof f.d !== 'string' || typeof f.c !== 'string') throw new Error('lien incomplet');
  return { donnees: f.d, commandes: f.c };
}
