#pragma once
// Creates the run-time screens editor and the menu designer and registers them with the main window.

namespace ladder {

class TMainForm;
class TRunTimeScreenForm;
class TMenuDesignerForm;

struct LcdForms {
    TRunTimeScreenForm* screens = nullptr;
    TMenuDesignerForm* menus = nullptr;
};

LcdForms createLcdForms(TMainForm& main);

} // namespace ladder
