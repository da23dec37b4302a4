// libFuzzer target for the work-file reader: any bytes up to a whole file, read as a file of any of
// the four formats (the size picks it). The byte sum is set right before the file is read, so that
// most mutations of a real file reach the blocks instead of the sum check (which the unit tests
// cover).

#include "model/new_project.h"
#include "model/workfile.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The harness's own loop over the whole file is left out of the coverage tracing: it finds
// nothing, and traced it cost a third of the time of every input.
__attribute__((no_sanitize("coverage"))) void setSum(std::vector<std::uint8_t>& file) {
    std::uint32_t sum = 0;
    for (std::size_t k = ladder::kHeaderBytes; k < file.size(); ++k) {
        sum += file[k];
    }
    std::memcpy(file.data() + 16, &sum, 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ladder;
    static const std::unique_ptr<Project> current = makeNewProject();
    std::vector<std::uint8_t> file(data, data + size);
    (void)inspectWorkFile(file);
    if (file.size() >= kHeaderBytes) {
        setSum(file);
    }
    (void)parseWorkFile(file, *current);
    return 0;
}
