/*
 * Connects the main window's hooks to the syntax and warning checks and to the device procedures.
 * The constructor hands the form a copy of its current hooks in which these entries call back into
 * this object, so the object has to live as long as the form may call them. Each device action
 * refuses while a transfer runs, makes a fresh KeyRandom and a DeviceContext whose callbacks drive
 * the window's transfer display, runs its procedure and then finishTransfer. labelShown_ ties
 * showLabel to finishTransfer: it records that the transfer frame was begun and so must be ended.
 */
#include "ui/shell_wiring.h"

#include "device/device_compare.h"
#include "device/image.h"
#include "device/image_decoder.h"
#include "device/procedures.h"
#include "device/serial/qt_serial_port.h"
#include "editing/warning_places.h"
#include "ui/difference_list.h"
#include "ui/ladder_grid.h"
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
    // warnings_ is recomputed here only when a different language is asked for; otherwise the list
    // from the last checkWarnings is answered.
    h.WarningList = [this](Language language) {
        if (warnings_.language != language) {
            warnings_ = CheckWarnings(form_.document().project(), language);
        }
        return warnings_.WarningList;
    };
    h.WarningWord = [](int index, Language language) { return warningPanelWord(index).in(language); };
    // The index refers to warnings_ as last computed; a negative or too large index answers an
    // empty Place.
    h.WarningPlace = [this](int index) {
        const std::vector<Warning>& shown = warnings_.warnings;
        return index >= 0 && index < static_cast<int>(shown.size())
                   ? warningPlace(form_.document().project(), shown[static_cast<std::size_t>(index)])
                   : Place{};
    };
    h.Download = [this] { download(false); };
    h.EraseSoftware = [this] { download(true); };
    h.CheckDevice = [this] { checkDevice(); };
    h.ResetDevice = [this] { resetDevice(); };
    h.readFromDevice = [this] { readFromDevice(); };
    h.compareWithDevice = [this] { compareWithDevice(); };
    return h;
}

bool ShellWiring::checkSyntax() {
    // The callback moves the grid's current cell to the column and row the check reports.
    return RunSyntaxCheck(form_.document().project(), form_.dialogs(), [this](int column, int row) {
        form_.grid()->setCurrentCell({column, row});
    });
}

bool ShellWiring::checkWarnings() {
    warnings_ = CheckWarnings(form_.document().project(), form_.document().language());
    return warnings_.WarningsPresent;
}

DeviceContext ShellWiring::context(KeyRandom& random) {
    // The callbacks start empty and are filled below; assignedPort is set the same way for every
    // action.
    DeviceContext ctx{form_.dialogs(), services_.ports, random,  services_.clock,
                      nullptr,         nullptr,         nullptr, std::nullopt};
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
        // The text after the first prefix.size() bytes is appended; a caption shorter than the
        // prefix is appended whole.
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
    // After a begun frame the display and menus are restored and the flag is reset for the next
    // transfer; otherwise the grid only gets focus and a repaint.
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
    // ctx keeps a reference to this KeyRandom, so both live just for this call.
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

DeviceContext ShellWiring::readContext(KeyRandom& random) {
    DeviceContext ctx = context(random);
    // Unlike context, every caption is shown here, the first one also beginning the frame.
    ctx.showLabel = [this](const BiText& caption) {
        if (!labelShown_) {
            labelShown_ = true;
            form_.beginTransfer();
        }
        form_.setTransferCaption(QString::fromStdString(caption.in(form_.document().language())));
    };
    return ctx;
}

void ShellWiring::readFromDevice() {
    if (form_.transferRunning()) {
        return;
    }
    const std::unique_ptr<KeyRandom> random = services_.makeRandom();
    DeviceContext ctx = readContext(*random);
    const Project& current = form_.document().project();
    UploadReport r = ladder::readFromDevice(current, ctx);
    finishTransfer();
    // On anything but Success the document is left unchanged.
    if (r.result != upload_result::Success) {
        return;
    }
    // The project is rebuilt from the program image and parameters read back; parts that could not
    // be decoded come back as problems.
    ImageDecoding decoded = decodeDeviceImages(r.images->ImageReadBack, r.images->ParameterReadBack);
    // Settings of this computer, not of the program: they stay as the user has them.
    decoded.project->LanguageSelection = current.LanguageSelection;
    decoded.project->ComPortSelection = current.ComPortSelection;
    decoded.project->CommSpeedSelection = current.CommSpeedSelection;
    decoded.project->SymbolMode = current.SymbolMode;
    form_.document().replaceWithLoaded(std::move(decoded.project), std::string());

    const Language lang = form_.document().language();
    const BiText read = BiText{"Read from device ", "Cihazdan okundu: "} + BiText::same(r.deviceName) +
                        BiText{", firmware ", ", yazılım sürümü "} +
                        BiText::same(firmwareVersionText(r.firmware)) +
                        BiText{". Save it to keep it.", ". Saklamak için kaydedin."};
    std::vector<BiText> lines;
    // The lines list the decoding problems first, then each part a device does not hold, indented
    // by two blanks.
    for (const BiText& problem : decoded.problems) {
        lines.push_back(problem);
    }
    lines.push_back(
        {"Not held by a device (new-project values):", "Cihazda tutulmayanlar (yeni proje değerleri):"});
    for (const BiText& part : partsNotInImages()) {
        lines.push_back(BiText::same("  ") + part);
    }
    // The sentence about undecoded memory is added only when there were problems.
    const BiText heading = decoded.problems.empty()
                               ? read
                               : read + BiText{" Some of the device's memory could not be decoded:",
                                               " Cihaz belleğinin bir kısmı çözülemedi:"};
    showDifferenceList(&form_, {"Read From Device", "Cihazdan Oku"}, heading, std::move(lines), lang);
}

void ShellWiring::compareWithDevice() {
    if (form_.transferRunning()) {
        return;
    }
    const std::unique_ptr<KeyRandom> random = services_.makeRandom();
    DeviceContext ctx = readContext(*random);
    const auto project = std::make_unique<Project>(form_.document().project());
    const DeviceComparison c = ladder::compareWithDevice(*project, ctx);
    finishTransfer();
    // Nothing more is shown when the comparison could not be prepared or the upload failed.
    if (!c.prepared || c.upload.result != upload_result::Success) {
        return;
    }
    const Language lang = form_.document().language();
    // An identical device gets only an information box with the first comparison line instead of
    // the difference list.
    if (c.identical) {
        ShowMessageBox(form_.dialogs(), comparisonLines(c).front(), MessageKind::Information);
        return;
    }
    showDifferenceList(
        &form_, {"Compare With Device", "Cihazla Karşılaştır"},
        BiText{"The device ", "Cihaz "} + BiText::same(c.upload.deviceName) +
            BiText{" holds another program than this project:", " bu projeden farklı bir program tutuyor:"},
        comparisonLines(c), lang);
}

} // namespace ladder
