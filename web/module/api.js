// The module's functions on texts, added to the module object that
// chargerAlgrel() resolves to. Each call is one independent run: texts in,
// texts out, nothing kept from the calls before.

// Texts go in and come out as UTF-8 bytes, exactly those of the files the
// programs would read and write.
var encodeurAlgrel = new TextEncoder();
var decodeurAlgrel = new TextDecoder();

// Copies `texte` (a string, or bytes as a Uint8Array) into the heap:
// answers [address, length]; the caller frees the address.
function copierTexteAlgrel(texte) {
  var octets = texte instanceof Uint8Array ? texte : encodeurAlgrel.encode(String(texte));
  var adresse = _malloc(octets.length + 1);
  if (!adresse) throw new Error('algrel : mémoire insuffisante pour le texte donné');
  HEAPU8.set(octets, adresse);
  HEAPU8[adresse + octets.length] = 0;
  return [adresse, octets.length];
}

// Text `i` of the last call's result, or null when it gave none.
function lireTexteAlgrel(i) {
  var adresse = _algrel_texte(i);
  if (!adresse) return null;
  var taille = _algrel_taille(i);
  return decodeurAlgrel.decode(HEAPU8.subarray(adresse, adresse + taille));
}

// Calls `appel` with the heap copies of `textes` (null or undefined stays
// absent: address 0), freeing them afterwards.
function avecTextesAlgrel(textes, appel) {
  var copies = [];
  try {
    var arguments_c = [];
    for (var i = 0; i < textes.length; i++) {
      if (textes[i] === null || textes[i] === undefined) {
        arguments_c.push(0, 0, 0);
      } else {
        var copie = copierTexteAlgrel(textes[i]);
        copies.push(copie[0]);
        arguments_c.push(copie[0], copie[1], 1);
      }
    }
    return appel(arguments_c);
  } finally {
    for (var j = 0; j < copies.length; j++) _free(copies[j]);
  }
}

// executer({donnees, commandes}): algrel on the command text, after the data
// text when one is given. Answers its output file (null when it made none),
// standard output, standard error and exit status.
Module['executer'] = function (entree) {
  entree = entree || {};
  avecTextesAlgrel([entree.donnees, entree.commandes === undefined ? '' : entree.commandes],
    function (a) {
      _algrel_executer(a[0], a[1], a[2], a[3], a[4]);
    });
  return {
    sortie: lireTexteAlgrel(0),
    sortie_standard: lireTexteAlgrel(1),
    sortie_erreurs: lireTexteAlgrel(2),
    statut: _algrel_statut(),
  };
};
