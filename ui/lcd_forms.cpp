/*
 * Builds the run-time screens form and the menu designer on the main window's document and
 * dialogs, and registers both with the main window as child forms.
 */
#include "ui/lcd_forms.h"

#include "ui/RunTimeScreenUnit.h"
#include "ui/V21MenuDesigner.h"
#include "ui/laddermain.h"

namespace ladder {

LcdForms createLcdForms(TMainForm& main) {
    LcdForms f;
    f.screens = new TRunTimeScreenForm(main.document(), main.dialogs(), &main);
    f.menus = new TMenuDesignerForm(main.document(), main.dialogs(), &main);
    TRunTimeScreenForm* screens = f.screens;
    // Only the screens form gets a request handler, which passes the int it receives straight to
    // takeRequest.
    main.registerChildForm(ChildForm::RunTimeScreens, screens, [screens](int s) { screens->takeRequest(s); });
    main.registerChildForm(ChildForm::MenuDesigner, f.menus);
    return f;
}

} // namespace ladder
