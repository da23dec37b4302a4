#pragma once
// The System Settings window: the system flags' comments and the clock's daylight-saving and
// time-zone choices.

#include "ui/table_form.h"

#include <array>

class QGroupBox;
class QRadioButton;

namespace ladder {

class TSystemFlagCommentsForm : public TTableForm {
  public:
    TSystemFlagCommentsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    void UpdateLanguage() override;

    TTableGrid* SystemFlagCommentsStringGrid = nullptr;
    QGroupBox* DaylightSavingRadioGroup = nullptr;
    QGroupBox* TimeZoneRadioGroup = nullptr;
    std::array<QRadioButton*, 2> daylightSaving{};
    std::array<QRadioButton*, 5> timeZone{};

  private:
    void choose(int block, std::int32_t Project::*field, std::int32_t index);
};

} // namespace ladder
