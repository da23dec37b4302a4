#include "model/brand.h"

namespace ladder {

const BrandProfile& activeBrandProfile() {
    // Profile 4. Its web and mail addresses use a reserved example domain.
    static const BrandProfile profile{
        4,
        "FASNIK®",
        BiText::same("© FASNIK®"),
        BiText{},
        "www.fasnik.example",
        BiText{"e-mail: info@fasnik.example", "e-posta: info@fasnik.example"},
        false,
        "     FASNIK",
        "  fasnik.example",
    };
    return profile;
}

} // namespace ladder
