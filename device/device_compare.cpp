/*
 * Decides whether a device holds the open project's program by comparing, word by word, what a
 * download writes, and only when words differ decodes both sides the same way and diffs them as
 * projects. compareWithDevice builds the project images, reads the device and passes both to
 * compareDeviceImages, so the verdict rests on raw words and the decoding only explains it. When
 * the project diff finds nothing, the differing words are listed themselves, capped at
 * kMaxOtherWords. comparisonLines then turns a DeviceComparison into bilingual lines for the user.
 */
#include "device/device_compare.h"

#include "device/image_decoder.h"

#include <algorithm>
#include <cstdio>

namespace ladder {
namespace {

// Parameter words 0..9 are never compared, so whatever a device keeps there cannot make it differ
// from the project.
constexpr std::size_t kFirstComparedParameterWord = 10;
// Caps the raw-word lines: with 20 differing words, 16 are listed and one extra line reads "and 4
// more words".
constexpr std::size_t kMaxOtherWords = 16;

// Four upper-case hex digits behind 0x, e.g. 0x0A3F; the 8-byte buffer holds those six characters
// and the terminator.
std::string hexWord(std::uint16_t w) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(w));
    return text;
}

// Side labels shared by the raw-word lines here and by differenceLine in comparisonLines.
const BiText kDevice{"device", "cihaz"};
const BiText kProject{"project", "proje"};

} // namespace

DeviceComparison compareDeviceImages(std::span<const std::uint16_t, kImageWords> deviceImage,
                                     std::span<const std::uint16_t, kParameterWords> deviceParameters,
                                     const DeviceImages& projectImages) {
    // Set here because this function works on words already read; compareWithDevice later replaces
    // upload with the real read report.
    DeviceComparison c;
    c.prepared = true;
    c.upload.result = upload_result::Success;
    std::vector<std::pair<BiText, std::size_t>> differing; // area name, word
    for (std::size_t w = kHeaderWords; w < kImageWords; ++w) {
        if (deviceImage[w] != projectImages.ProgramImage[w]) {
            // The English area name is what the listing below uses to tell which array the word
            // index belongs to.
            differing.push_back({{"program image word ", "program görüntüsü kelimesi "}, w});
        }
    }
    for (std::size_t w = kFirstComparedParameterWord; w < kParameterWords; ++w) {
        if (deviceParameters[w] != projectImages.ParameterArea[w]) {
            differing.push_back({{"parameter area word ", "parametre alanı kelimesi "}, w});
        }
    }
    c.identical = differing.empty();
    if (c.identical) {
        return c;
    }
    // Both sides decoded the same way, so that only what the images hold can differ.
    const ImageDecoding device = decodeDeviceImages(deviceImage, deviceParameters);
    const ImageDecoding project = decodeDeviceImages(projectImages.ProgramImage, projectImages.ParameterArea);
    // The device is side a and the project side b, matching the labels passed to differenceLine.
    c.differences = diffProjects(*device.project, *project.project);
    c.deviceProblems = device.problems;
    if (c.differences.empty()) {
        // Damaged words the decoder could not place: still a difference, shown as words.
        for (std::size_t i = 0; i < std::min(differing.size(), kMaxOtherWords); ++i) {
            const auto& [area, w] = differing[i];
            // Only the English prefix is checked: a name starting with "program" means the program
            // image, anything else the parameter area.
            const bool image = area.en.rfind("program", 0) == 0;
            const std::uint16_t d = image ? deviceImage[w] : deviceParameters[w];
            const std::uint16_t p = image ? projectImages.ProgramImage[w] : projectImages.ParameterArea[w];
            c.otherWords.push_back(area + BiText::same(std::to_string(w) + ": ") + kDevice +
                                   BiText::same(" " + hexWord(d) + ", ") + kProject +
                                   BiText::same(" " + hexWord(p)));
        }
        if (differing.size() > kMaxOtherWords) {
            c.otherWords.push_back(BiText{"and ", "ve "} +
                                   BiText::same(std::to_string(differing.size() - kMaxOtherWords)) +
                                   BiText{" more words", " kelime daha"});
        }
    }
    return c;
}

// Each step stops at its first failure, and the returned comparison shows which step that was.
DeviceComparison compareWithDevice(const Project& p, DeviceContext& ctx) {
    auto projectImages = std::make_unique<DeviceImages>();
    const LocalDateTime now = ctx.clock.now();
    DeviceComparison c;
    // A failed preparation returns the default comparison: prepared stays false and upload holds
    // no read.
    if (!PrepareDownload(p, *projectImages, ctx.ui, {now.year, now.month, now.day})) {
        return c;
    }
    UploadReport upload = readFromDevice(p, ctx);
    // A failed read yields prepared true with that read's report, and identical, differences and
    // the other lists are left empty.
    if (upload.result != upload_result::Success) {
        c.prepared = true;
        c.upload = std::move(upload);
        return c;
    }
    // The comparison replaces c as a whole, so the upload is moved in only afterwards; moving it
    // first would lose it.
    c = compareDeviceImages(upload.images->ImageReadBack, upload.images->ParameterReadBack, *projectImages);
    c.upload = std::move(upload);
    return c;
}

// Lines come in a fixed order: project differences, then raw words, then each device decoding
// problem with a "device memory" prefix.
std::vector<BiText> comparisonLines(const DeviceComparison& c) {
    if (c.identical) {
        return {{"identical: the device holds the program of this project",
                 "aynı: cihazda bu projenin programı var"}};
    }
    std::vector<BiText> lines;
    for (const ProjectDifference& d : c.differences) {
        lines.push_back(differenceLine(d, kDevice, kProject));
    }
    for (const BiText& w : c.otherWords) {
        lines.push_back(w);
    }
    for (const BiText& problem : c.deviceProblems) {
        lines.push_back(BiText{"device memory, ", "cihaz belleği, "} + problem);
    }
    return lines;
}

} // namespace ladder
