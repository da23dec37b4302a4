// libFuzzer target for the decoder of a device's images (what "Read From Device" opens).
//
// Byte 0 picks the start: even, the images of a new project, patched by the rest of the input as
// a list [offset hi, offset lo, length, bytes...] over the 16064 bytes of program image and
// parameter area, so most inputs stay close to a real program; odd, the rest of the input is the
// memory itself (little-endian words, missing words 0xFFFF). Whatever comes in must decode
// without undefined behaviour into a project whose download image reproduces every word the
// decoder did not report.

#include "device/image.h"
#include "device/image_decoder.h"
#include "model/new_project.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace ladder;

constexpr std::size_t kImageBytes = kImageWords * 2;
constexpr std::size_t kMemoryBytes = (kImageWords + kParameterWords) * 2;

class Quiet final : public UserDialogs {
  public:
    bool showMessage(const MessageRequest&) override { return true; }
    std::optional<std::string> askText(const BiText&, const BiText&, const std::string&) override {
        return std::nullopt;
    }
};

std::vector<std::uint8_t> startingMemory(bool fromProject) {
    std::vector<std::uint8_t> memory(kMemoryBytes, 0xFF);
    if (!fromProject) {
        return memory;
    }
    static const std::unique_ptr<DeviceImages> fresh = [] {
        auto images = std::make_unique<DeviceImages>();
        Quiet quiet;
        (void)PrepareDownload(*makeNewProject(), *images, quiet, {2024, 6, 1});
        buildImageHeader(images->ProgramImage);
        return images;
    }();
    for (std::size_t w = 0; w < kImageWords; ++w) {
        memory[2 * w] = static_cast<std::uint8_t>(fresh->ProgramImage[w] & 0xFF);
        memory[2 * w + 1] = static_cast<std::uint8_t>(fresh->ProgramImage[w] >> 8);
    }
    for (std::size_t w = 0; w < kParameterWords; ++w) {
        memory[kImageBytes + 2 * w] = static_cast<std::uint8_t>(fresh->ParameterArea[w] & 0xFF);
        memory[kImageBytes + 2 * w + 1] = static_cast<std::uint8_t>(fresh->ParameterArea[w] >> 8);
    }
    return memory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool patches = data[0] % 2 == 0;
    std::vector<std::uint8_t> memory = startingMemory(patches);
    if (patches) {
        std::size_t i = 1;
        while (i + 3 <= size) {
            const std::size_t offset = (std::size_t{data[i]} << 8 | data[i + 1]) % kMemoryBytes;
            const std::size_t length = data[i + 2];
            i += 3;
            for (std::size_t k = 0; k < length && i < size; ++k, ++i) {
                memory[(offset + k) % kMemoryBytes] = data[i];
            }
        }
    } else {
        for (std::size_t i = 1; i < size && i - 1 < kMemoryBytes; ++i) {
            memory[i - 1] = data[i];
        }
    }
    auto images = std::make_unique<DeviceImages>();
    for (std::size_t w = 0; w < kImageWords; ++w) {
        images->ProgramImage[w] = static_cast<std::uint16_t>(memory[2 * w] | memory[2 * w + 1] << 8);
    }
    for (std::size_t w = 0; w < kParameterWords; ++w) {
        images->ParameterArea[w] =
            static_cast<std::uint16_t>(memory[kImageBytes + 2 * w] | memory[kImageBytes + 2 * w + 1] << 8);
    }
    (void)checkStoredHeader(images->ProgramImage);
    (void)storedSumMatches(images->ProgramImage);

    const ImageDecoding d = decodeDeviceImages(images->ProgramImage, images->ParameterArea);
    auto again = std::make_unique<DeviceImages>();
    Quiet quiet;
    (void)PrepareDownload(*d.project, *again, quiet, {2024, 6, 1});
    if (d.problems.empty()) {
        // Nothing reported: every word a download writes must come back.
        for (std::size_t w = kHeaderWords; w < kImageWords; ++w) {
            if (again->ProgramImage[w] != images->ProgramImage[w]) {
                std::abort();
            }
        }
        for (std::size_t w = 10; w < kParameterWords; ++w) {
            if (again->ParameterArea[w] != images->ParameterArea[w]) {
                std::abort();
            }
        }
    }
    return 0;
}
