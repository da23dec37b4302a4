#pragma once
// The families of pictures ladder-screenshots takes, one module each. Every family writes into the
// folder it is given and records there whether each picture was written.

#include "tools/screenshots/shots.h"

#include <string>

namespace ladder::shots {

// The main window with a diagram of every cell kind: both symbol modes, zoomed, a simulation
// state; the About and welcome windows.
void takeEditorPictures(PictureFolder& out);
// The 4..20 mA calculator and the calibration window over a device double.
void takeServicePictures(PictureFolder& out);
// Every parameter table window in both languages, the timer mode diagrams, an open list and entry.
void takeTablePictures(PictureFolder& out);
// The simulation panel running a program that uses each of its groups.
void takeSimulationPanelPictures(PictureFolder& out);
// The menu designer and the run-time screens editor in both languages.
void takeLcdPictures(PictureFolder& out);
// The MODBUS, special password and alarm windows in both languages.
void takeDesignerPictures(PictureFolder& out);
// The state machine designer's tabs with a filling sequence.
void takeStateMachinePictures(PictureFolder& out);
// The user's guide's pictures from the built example projects (NAME.ldr in examples) and the
// traffic light's script (traffic-light.sim in scripts).
void takeGuidePictures(PictureFolder& out, const std::string& examples, const std::string& scripts);
// The printing window and printed pages of the project in JSON form (through pdftoppm).
void takePrintPictures(PictureFolder& out, const std::string& projectJson);

} // namespace ladder::shots
