/*
 * Builds the 0-10 V analog input window: a picture above the analog input table, followed by a
 * two-language note about the LCD format column. Columns 1 and 2 share one reading editor, columns
 * 3 and 4 use list boxes, and column 5 uses a comment editor. UpdateLanguage passes the language
 * to the picture after the base class has updated the form's own captions.
 */
#include "ui/_0_10V_AnalogInputUnit.h"

#include "ui/table_pictures.h"

#include <QVBoxLayout>

namespace ladder {

T_0_10V_AnalogInputsForm::T_0_10V_AnalogInputsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("_0_10V_AnalogInputsForm"), parent) {
    setTitle({"0 - 10V Analog Input Parameters", "0 - 10V Analog Giriş Ayarları"});
    AnalogInputPicture = new TablePicture(TablePicture::Subject::AnalogInput, this);
    AnalogInputPicture->setObjectName(QStringLiteral("AnalogInputPicture"));
    content()->addWidget(AnalogInputPicture);
    // One editor name is shared by the two reading columns, 1 and 2.
    const QString reading = QStringLiteral("A10VReadingMaskEdit");
    _0_10V_AnalogInputsStringGrid =
        addGrid(TableGrid::AnalogInputs, QStringLiteral("_0_10V_AnalogInputsStringGrid"),
                {{1, reading},
                 {2, reading},
                 {3, QStringLiteral("_0_10V_AnalogInput_SamplesListBox")},
                 {4, QStringLiteral("AnalogInputLCDFormatListBox")},
                 {5, QStringLiteral("_0_10V_AnalogInputsCommentMaskEdit")}});
    content()->addWidget(_0_10V_AnalogInputsStringGrid);
    // The note is given as an English/Turkish pair, and the form's language picks one of the two.
    addLine(
        QStringLiteral("LcdFormatNoteLabel"),
        {"LCD Format: how many decimal places the LCD shows for the input's value (\"#\" none, \"# . #\" "
         "one, "
         "\"# . ##\" two); the value itself does not change. An analog comparator compares only values of "
         "the "
         "same LCD format; PTC inputs are shown without decimals.",
         "LCD Formatı: girişin değeri LCD'de kaç ondalık basamakla gösterilir (\"#\" yok, \"# . #\" bir, "
         "\"# . ##\" iki); değerin kendisi değişmez. Analog karşılaştırıcı yalnızca aynı LCD formatındaki "
         "değerleri karşılaştırır; PTC girişleri ondalıksız gösterilir."});
    // This runs after every widget exists, so the picture starts out with the form's language.
    UpdateLanguage();
}

void T_0_10V_AnalogInputsForm::UpdateLanguage() {
    TTableForm::UpdateLanguage();
    // The picture keeps its own language, so it is set here after the base class has updated the
    // captions.
    AnalogInputPicture->setLanguage(language());
}

} // namespace ladder
