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

// The JSON document of the last call (text 0), parsed.
function lireDocumentAlgrel() {
  var texte = lireTexteAlgrel(0);
  return texte === null ? null : JSON.parse(texte);
}

// tracer({donnees, commandes}, options): algrel-trace's JSON document of the
// run (the steps, the errors, the status). `options` is accepted for what
// later versions of the document may offer; none changes it today.
Module['tracer'] = function (entree, options) {
  entree = entree || {};
  void options;
  avecTextesAlgrel([entree.donnees, entree.commandes === undefined ? '' : entree.commandes],
    function (a) {
      _algrel_tracer(a[0], a[1], a[2], a[3], a[4]);
    });
  return lireDocumentAlgrel();
};

// corriger({donnees, reference, reponse}, options): algrel-corriger's JSON
// document. With options.contre_exemple (true), when the programs differ, a
// small data text on which they still differ is looked for during
// options.secondes seconds (30 by default) and given as the document's
// `contre_exemple` (null when none was found). When no comparison can be
// made, the document says "erreur" and `message` tells why.
Module['corriger'] = function (entree, options) {
  entree = entree || {};
  options = options || {};
  var secondes = options.contre_exemple ? (options.secondes === undefined ? 30 : options.secondes) : -1;
  avecTextesAlgrel([entree.donnees, entree.reference === undefined ? '' : entree.reference,
                    entree.reponse === undefined ? '' : entree.reponse],
    function (a) {
      _algrel_corriger(a[0], a[1], a[2], a[3], a[4], a[6], a[7], secondes);
    });
  var document = lireDocumentAlgrel();
  if (options.contre_exemple) document.contre_exemple = lireTexteAlgrel(1);
  var message = lireTexteAlgrel(2);
  if (message !== null) document.message = message.replace(/\n$/, '');
  return document;
};

// traduire({donnees, commandes}, dialecte): algrel-sql's script for the
// dialect ('sqlite' by default, 'postgresql', 'duckdb'), null when algrel
// refused the program; its messages and exit status.
Module['traduire'] = function (entree, dialecte) {
  entree = entree || {};
  avecTextesAlgrel([entree.donnees, entree.commandes === undefined ? '' : entree.commandes,
                    dialecte === undefined ? 'sqlite' : dialecte],
    function (a) {
      _algrel_traduire(a[0], a[1], a[2], a[3], a[4], a[6]);
    });
  return {
    sql: lireTexteAlgrel(0),
    sortie_erreurs: lireTexteAlgrel(2),
    statut: _algrel_statut(),
  };
};
