#include "store/grands_blocs.h"

#include "store/preparation_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr size_t GRANDE_PAGE = size_t{2} << 20;

// Kept before the start of each block of agrandir_bloc (16 bytes, so that
// the block stays aligned for any type).
struct alignas(16) entete_bloc {
    size_t octets; // bytes asked for
    lecture_bloc lecture;
};
static_assert(sizeof(entete_bloc) == 16);

entete_bloc* entete_de(void* bloc) { return static_cast<entete_bloc*>(bloc) - 1; }

// Asks for the pages that suit a mapping read as `lecture` (grands_blocs.h):
// ordinary ones are asked for explicitly, so that a system giving huge pages
// to every mapping does not.
void choisir_pages(void* debut, size_t octets, lecture_bloc lecture) {
    madvise(debut, octets, lecture == lecture_bloc::au_hasard ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
}

// A mapping of `octets` bytes (a multiple of GRANDE_PAGE) that starts on a
// huge page, or null: a larger one is mapped, then its ends given back.
void* mapper_aligne(size_t octets, lecture_bloc lecture) {
    size_t large = octets + GRANDE_PAGE;
    void* bloc = mmap(nullptr, large, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bloc == MAP_FAILED) return nullptr;
    uintptr_t debut = reinterpret_cast<uintptr_t>(bloc);
    uintptr_t aligne = (debut + GRANDE_PAGE - 1) & ~(GRANDE_PAGE - 1);
    if (aligne > debut) munmap(bloc, aligne - debut);
    size_t apres = debut + large - (aligne + octets);
    if (apres > 0) munmap(reinterpret_cast<void*>(aligne + octets), apres);
    choisir_pages(reinterpret_cast<void*>(aligne), octets, lecture);
    return reinterpret_cast<void*>(aligne);
}

size_t arrondir_grande_page(size_t octets) {
    return (octets + GRANDE_PAGE - 1) & ~(GRANDE_PAGE - 1);
}

#ifdef __EMSCRIPTEN__
// The web build's memory is one heap that never shrinks: a mapping there is
// carved from it anyway, and it can be neither moved nor partly given back.
// A large block is then an ordinary heap block.
constexpr bool BLOCS_MAPPES = false;
#else
constexpr bool BLOCS_MAPPES = true;
#endif

// Whether a block of `octets` bytes is mapped on its own.
bool mappe(size_t octets) { return BLOCS_MAPPES && octets >= SEUIL_BLOC; }

void* allouer(size_t octets, lecture_bloc lecture) {
    void* bloc = !mappe(octets) ? std::calloc(1, octets)
                                     : mapper_aligne(arrondir_grande_page(octets), lecture);
    if (!bloc) throw std::bad_alloc();
    return bloc;
}

// agrandir_bloc_zero for a block read as `lecture`.
void* agrandir_zero(void* bloc, size_t ancien, size_t nouveau, lecture_bloc lecture) {
    if (mappe(ancien)) {
        if (arrondir_grande_page(nouveau) == arrondir_grande_page(ancien)) return bloc;
        oublier_pages(bloc, arrondir_grande_page(ancien));
        void* place = mremap(bloc, arrondir_grande_page(ancien), arrondir_grande_page(nouveau),
                             MREMAP_MAYMOVE);
        if (place == MAP_FAILED) throw std::bad_alloc();
        choisir_pages(place, arrondir_grande_page(nouveau), lecture);
        return place;
    }
    if (!mappe(nouveau)) {
        void* place = std::realloc(bloc, nouveau);
        if (!place) throw std::bad_alloc();
        std::memset(static_cast<char*>(place) + ancien, 0, nouveau - ancien);
        return place;
    }
    void* place = allouer(nouveau, lecture);
    std::memcpy(place, bloc, ancien);
    liberer_bloc(bloc, ancien);
    return place;
}

} // namespace

void* allouer_bloc(size_t octets) { return allouer(octets, lecture_bloc::au_hasard); }

void liberer_bloc(void* bloc, size_t octets) {
    if (!mappe(octets)) {
        std::free(bloc);
        return;
    }
    oublier_pages(bloc, arrondir_grande_page(octets));
    munmap(bloc, arrondir_grande_page(octets));
}

void* agrandir_bloc_zero(void* bloc, size_t ancien, size_t nouveau) {
    return agrandir_zero(bloc, ancien, nouveau, lecture_bloc::au_hasard);
}

void* agrandir_bloc(void* bloc, size_t octets, lecture_bloc lecture) {
    entete_bloc* ancien = bloc ? entete_de(bloc) : nullptr;
    if (ancien) lecture = ancien->lecture;
    size_t avant = ancien ? ancien->octets + sizeof(entete_bloc) : 0;
    size_t apres = octets + sizeof(entete_bloc);
    if (apres <= avant) return bloc;
    void* place;
    if (apres < SEUIL_BLOC) {
        // Left uncleared: a small block's room past what its owner wrote is
        // never read, and clearing it would make every page of it resident.
        place = std::realloc(ancien, apres);
        if (!place) return nullptr;
    } else {
        try {
            place = ancien ? agrandir_zero(ancien, avant, apres, lecture) : allouer(apres, lecture);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    auto* entete = static_cast<entete_bloc*>(place);
    entete->octets = octets;
    entete->lecture = lecture;
    return entete + 1;
}

void preparer_bloc_agrandi(void* bloc, size_t de, size_t a) {
    if (!bloc) return;
    const entete_bloc* entete = entete_de(bloc);
    if (!mappe(entete->octets + sizeof(entete_bloc))) return;
    a = std::min(a, entete->octets);
    if (de < a) preparer_pages(static_cast<char*>(bloc) + de, static_cast<char*>(bloc) + a);
}

void liberer_bloc_agrandi(void* bloc) {
    if (!bloc) return;
    entete_bloc* entete = entete_de(bloc);
    liberer_bloc(entete, entete->octets + sizeof(entete_bloc));
}
