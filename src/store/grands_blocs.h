// Memory for the store's hash tables, slot arrays and texts: a block of
// several megabytes is mapped on its own, and a smaller one comes from the
// ordinary heap. A block read anywhere (a hash table, the texts) asks for
// huge pages, since each of its probes would otherwise miss the address
// cache (TLB). A block filled and read in order (a slot array) gains
// nothing from them and is kept in ordinary pages, which cost less to
// obtain: a page freed a moment ago can serve, where a huge page needs 2 MiB
// all free, memory that a virtual machine's host has often taken back and
// must provide anew (measured: 2 to 4 ms per MiB, against 0.4 to 1).
#pragma once

#include <cstddef>

// From this size on, a block is mapped on its own, in huge pages (and comes
// zeroed).
inline constexpr size_t SEUIL_BLOC = size_t{4} << 20;

// A block of `octets` zero bytes, aligned for any type; std::bad_alloc when
// the system refuses it.
void* allouer_bloc(size_t octets);

// Gives back a block of allouer_bloc, of the same size.
void liberer_bloc(void* bloc, size_t octets);

// Grows a block of allouer_bloc from `ancien` to `nouveau` bytes, keeping its
// content, the new bytes zero (nothing is ever written past a block's size);
// a large block is remapped, its pages kept. std::bad_alloc when the system
// refuses (the block is then left as it was).
void* agrandir_bloc_zero(void* bloc, size_t ancien, size_t nouveau);

// A block of allouer_bloc that knows its own size and pages (kept just before
// it): its start is returned by agrandir_bloc and given back through
// liberer_bloc_agrandi. Its new bytes are not cleared.

// How a block of agrandir_bloc is read: anywhere (huge pages) or in order
// (ordinary pages).
enum class lecture_bloc { au_hasard, en_ordre };

// Grows `bloc` (null: none yet) to hold at least `octets` bytes, keeping its
// content; null when the system refuses (`bloc` is then left as it was).
// `lecture` is that of the block's first growth: it is kept.
void* agrandir_bloc(void* bloc, size_t octets, lecture_bloc lecture);

// Asks for the pages of bytes [de, a) of a block of agrandir_bloc to be
// mapped ahead of their first write (preparation_pages.h), when the block
// is mapped on its own; nothing past its size is asked for.
void preparer_bloc_agrandi(void* bloc, size_t de, size_t a);

// Gives back a block of agrandir_bloc (null: nothing).
void liberer_bloc_agrandi(void* bloc);
