/*
 * Builds the fast input counter window from top to bottom: the counter picture, a warning sign
 * beside four wrapped lines of help text, and the counter grid with entries on columns 1, 2 and 4.
 * Each text is given as an English and Turkish pair. UpdateLanguage extends the base version so
 * the picture also follows the project's language.
 */
#include "ui/FastInputScalerUnit.h"

#include "ui/table_pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ladder {

TFastInputScalerForm::TFastInputScalerForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent)
    : TTableForm(doc, ui, QStringLiteral("FastInputScalerForm"), parent) {
    setTitle({"Fast Input Counter Parameters", "Hızlı Sayıcı Ayarları"});
    FastCounterPicture = new TablePicture(TablePicture::Subject::FastCounter, this);
    FastCounterPicture->setObjectName(QStringLiteral("FastCounterPicture"));
    content()->addWidget(FastCounterPicture);

    auto* warning = new QHBoxLayout;
    WarningSign = new TablePicture(TablePicture::Subject::Warning, this);
    WarningSign->setObjectName(QStringLiteral("WarningSign"));
    warning->addWidget(WarningSign, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    // Each pair fills one label. The Turkish texts of the third and fourth pairs split one
    // sentence across both labels, so the four labels read right only in this order.
    const BiText texts[] = {
        {"- In1 input is the input of 1.Fast Input Counter (FstCnt1) and In2 input is the input of 2.Fast "
         "Input "
         "Counter (FstCnt2).",
         "- In1 girişi 1.Hızlı Sayıcının (FstCnt1), In2 girişi 2.Hızlı sayıcının (FstCnt2) girişidir."},
        {"- Fast Counter periodically counts 'Preset' number of Rising edges of In(x) and FstCnt(x) becomes "
         "ON for 1 "
         "Scan Time.",
         "- Hızlı Sayıcı periyodik olarak, In(x) girişinden 'Preset' adet Yükselen Kenar sayar ve FstCnt(x) "
         "kontağı "
         "1 tarama süresince ON olur."},
        {"- Duration of 'Preset' number of Rising edges of In(x) should be greater than 2xScan time so that "
         "FstCnt(x) shall be ON and OFF periodically.",
         "- FstCnt(x) kontağının düzenli şekilde ON ve OFF olabilmesi için, In(x) girişindeki 'Preset' adet "
         "Yükselen Kenarın,"},
        {"- Please refer to Technical Specification and User's Manual for correct use and timing "
         "information.",
         "  2xTarama süresinden uzun olması gerekir. Zamanlamalar ve doğru kullanım için Teknik Özellikler "
         "ve "
         "Kullanıcı Kılavuzuna bakın."},
    };
    // The bound of 4 matches the texts array; adding a text needs this bound raised as well.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(this);
        // Names run from InfoLabel1 to InfoLabel4, one higher than the loop index.
        l->setObjectName(QStringLiteral("InfoLabel%1").arg(i + 1));
        l->setWordWrap(true);
        setCaption(l, texts[i]);
        lines->addWidget(l);
    }
    // Stretch factor 1 lets the text column take the width beside the sign, which stays aligned to
    // the top.
    warning->addLayout(lines, 1);
    content()->addLayout(warning);

    FastInputScalerStringGrid = addGrid(TableGrid::FastCounters, QStringLiteral("FastInputScalerStringGrid"),
                                        {{1, QStringLiteral("FastInputScalerPresetMaskEdit")},
                                         {2, QStringLiteral("LadderCommentMaskEdit")},
                                         {4, QStringLiteral("CommentMaskEdit")}});
    content()->addWidget(FastInputScalerStringGrid);
    UpdateLanguage();
}

void TFastInputScalerForm::UpdateLanguage() {
    // The base refresh runs first, and then the picture is told the current language itself.
    TTableForm::UpdateLanguage();
    FastCounterPicture->setLanguage(language());
}

} // namespace ladder
