#pragma once
// The maker-specific texts. One profile is active for the build; pictures live with the windows.

#include "model/bitext.h"

#include <string_view>

namespace ladder {

struct BrandProfile {
    int number;
    std::string_view trademark; // brand word followed by the registered sign
    BiText makerLine;
    BiText authorLine;
    std::string_view webLine;
    BiText emailLine;
    bool showFeedbackNote;
    std::string_view welcomeScreenName;    // line 1 of the device welcome screen of a new project
    std::string_view welcomeScreenWebLine; // line 2: the maker's web domain, at most 16 characters
};

const BrandProfile& activeBrandProfile();

inline constexpr std::string_view kProgramTitle = "Ladder Editor";
inline constexpr std::string_view kProgramVersion = "V2.4";
inline constexpr std::string_view kProgramRevision = "Rev.B";

} // namespace ladder
