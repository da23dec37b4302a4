// libFuzzer target for the work-file reader: any bytes up to a whole file, read as a file of any of
// the four formats (the size picks it). Each input is read as given, and again with its byte sum
// set right, so that most mutations of a real file reach the blocks instead of the sum check.

#include "model/new_project.h"
#include "model/workfile.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ladder;
    static const std::unique_ptr<Project> current = makeNewProject();
    std::vector<std::uint8_t> file(data, data + size);
    (void)inspectWorkFile(file);
    (void)parseWorkFile(file, *current);
    if (file.size() >= kHeaderBytes) {
        std::uint32_t sum = 0;
        for (std::size_t k = kHeaderBytes; k < file.size(); ++k) {
            sum += file[k];
        }
        std::uint32_t stored = 0;
        std::memcpy(&stored, file.data() + 16, 4);
        if (sum != stored) {
            std::memcpy(file.data() + 16, &sum, 4);
            (void)parseWorkFile(file, *current);
        }
    }
    return 0;
}
