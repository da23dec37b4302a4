#pragma once
// Data Transfer > Compare With Device: the device's program read back and compared with the image
// of the open project. The verdict comes from the words themselves; the differences are told in
// the project's terms, from the decoding of both images.

#include "device/image.h"
#include "device/procedures.h"
#include "model/project_diff.h"

#include <vector>

namespace ladder {

struct DeviceComparison {
    bool prepared = false; // false: the project has no image (its messages were shown)
    UploadReport upload;   // the read; the comparison exists only when its result is Success
    bool identical = false;
    std::vector<ProjectDifference> differences; // a: the device, b: the project
    std::vector<BiText> deviceProblems;         // what of the device's memory could not be decoded
    std::vector<BiText> otherWords;             // differing words no project term explains
};

// Compares the words a download writes (program image 32..7519, parameter area 10..511) of what
// a device holds with the images of a project. identical only when every one of them is equal.
DeviceComparison compareDeviceImages(std::span<const std::uint16_t, kImageWords> deviceImage,
                                     std::span<const std::uint16_t, kParameterWords> deviceParameters,
                                     const DeviceImages& projectImages);

// Builds the project's images (PrepareDownload), reads the device (readFromDevice) and compares.
DeviceComparison compareWithDevice(const Project& p, DeviceContext& ctx);

// The comparison for the user: "identical", or one line per difference.
std::vector<BiText> comparisonLines(const DeviceComparison& c);

} // namespace ladder
