#include "ui/shell_wiring.h"

#include "device/image.h"
#include "device/procedures.h"
#include "ui/ladder_grid.h"
#include "device/serial/qt_serial_port.h"
#include "ui/syntax_gate.h"

namespace ladder {

ShellWiring::ShellWiring(TMainForm& form, DeviceServices services)
    : form_(form), services_(std::move(services)) {
    form_.setHooks(hooks());
}

ShellHooks ShellWiring::hooks() {
    // Whatever else the main window was given (the simulation panel's part) stays.
    ShellHooks h = form_.shellHooks();
    h.CheckSyntax = [this] { return checkSyntax(); };
    h.CheckWarnings = [this] { return checkWarnings(); };
    h.WarningList = [this](Language language) {
        if (warnings_.language != language) {
            warnings_ = CheckWarnings(form_.document().project(), language);
        }
        return warnings_.WarningList;
    };
    h.WarningWord = [](int index, Language language) { return warningPanelWord(index).in(language); };
    h.Download = [this] { download(false); };
    h.EraseSoftware = [this] { download(true); };
    h.CheckDevice = [this] { checkDevice(); };
    h.ResetDevice = [this] { resetDevice(); };
    return h;
}

bool ShellWiring::checkSyntax() {
    return RunSyntaxCheck(form_.document().project(), form_.dialogs(), [this](int column, int row) {
        form_.grid()->setCurrentCell({column, row});
    });
}

bool ShellWiring::checkWarnings() {
    warnings_ = CheckWarnings(form_.document().project(), form_.document().language());
    return warnings_.WarningsPresent;
}

DeviceContext ShellWiring::context(KeyRandom& random) {
    DeviceContext ctx{form_.dialogs(), services_.ports, random, services_.clock, nullptr, nullptr, nullptr,
                      std::nullopt};
    // The port is the one ladder-cli and the calibration window open for the same COM entry.
    ctx.assignedPort = assignedComPort;
    ctx.advanceProgress = [this] { form_.advanceTransferProgress(); };
    // The first caption starts the frame (the images are ready, the port is about to open); the
    // second one appends the device's name to it.
    ctx.showLabel = [this](const BiText& caption) {
        if (!labelShown_) {
            labelShown_ = true;
            form_.beginTransfer();
            return;
        }
        const std::string prefix = Message(44).in(form_.document().language());
        const std::string text = caption.in(form_.document().language());
        form_.appendTransferDeviceName(
            QString::fromStdString(text.size() >= prefix.size() ? text.substr(prefix.size()) : text));
    };
    // The menus come back and the progress display goes before the result is shown.
    ctx.beforeResultMessage = [this] { finishTransfer(); };
    return ctx;
}

void ShellWiring::finishTransfer() {
    if (labelShown_) {
        form_.endTransfer();
        form_.endTransferMenus();
        labelShown_ = false;
    } else {
        form_.grid()->setFocus();
        form_.grid()->viewport()->update();
    }
}

void ShellWiring::download(bool erase) {
    if (form_.transferRunning()) {
        return;
    }
    const std::unique_ptr<KeyRandom> random = services_.makeRandom();
    DeviceContext ctx = context(*random);
    // A copy: the project must not change under the procedure while window events are processed.
    const auto project = std::make_unique<Project>(form_.document().project());
    const auto images = std::make_unique<DeviceImages>();
    HandleDownloadAll(*project, erase, ctx, *images);
    finishTransfer();
}

void ShellWiring::checkDevice() {
    if (form_.transferRunning()) {
        return;
    }
    const std::unique_ptr<KeyRandom> random = services_.makeRandom();
    DeviceContext ctx = context(*random);
    // No progress display here: the window stays as it is while the few exchanges run.
    ctx.advanceProgress = nullptr;
    ctx.showLabel = nullptr;
    CheckDeviceMenuItemClick(form_.document().project(), ctx);
}

void ShellWiring::resetDevice() {
    if (form_.transferRunning()) {
        return;
    }
    const std::unique_ptr<KeyRandom> random = services_.makeRandom();
    DeviceContext ctx = context(*random);
    // No progress display here: the window stays as it is while the few exchanges run.
    ctx.advanceProgress = nullptr;
    ctx.showLabel = nullptr;
    ResetDeviceMenuItemClick(form_.document().project(), ctx);
}

} // namespace ladder
