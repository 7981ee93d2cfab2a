#pragma once

#include <QGroupBox>

#include <array>

#include "model/Numbers.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace quorvex {

class ClickLabel;
class FaceButton;
class frmMain;

// The frame "第一步：选取号码": a button per number, the options "选取号码" / "选取胆码"
// (OptionNumberChose) with their colour swatches (LabelNumberCOLOR), the counts
// LabelHaomaGesu / LabelDanManGesu (a double click clears the pick), the ticket count
// LabelCountZhuSu and "分析...". The state is the window's PickPanel; this frame shows it.
class NumberPickPanel final : public QGroupBox {
    Q_OBJECT
  public:
    NumberPickPanel(frmMain& window, QWidget* parent);

    // Every button and count as the PickPanel has them.
    void ShowPick();

    FaceButton* NumberButton(int number) const { return buttons_[number - 1]; }
    QRadioButton* OptionNumberChose(int index) const { return modes_[index]; }
    ClickLabel* LabelNumberCOLOR(int index) const { return swatches_[index]; }
    ClickLabel* LabelHaomaGesu() const { return pickedCount_; }
    ClickLabel* LabelDanManGesu() const { return bankerCount_; }
    QLabel* LabelCountZhuSu() const { return ticketCount_; }
    QPushButton* AnalyseButton() const { return analyse_; }
    // "全选", "清除", "反选": every number clicked as the rules of a single click have it.
    QPushButton* PickAllButton() const { return pickAll_; }
    QPushButton* ClearButton() const { return clear_; }
    QPushButton* InvertButton() const { return invert_; }

  signals:
    void AnalyseClicked();
    // The panel shows a pick anew (after every change of it).
    void PickShown();

  private:
    void Toggle(int number);
    void Clear();
    // The issue before the one the low-chance question names.
    IssueNo LatestIssue() const;

    frmMain& window_;
    std::array<FaceButton*, kHighestNumber> buttons_{};
    std::array<QRadioButton*, 2> modes_{};
    std::array<ClickLabel*, 2> swatches_{};
    ClickLabel* pickedCount_;
    ClickLabel* bankerCount_;
    QLabel* ticketCount_;
    QPushButton* analyse_;
    QPushButton* pickAll_;
    QPushButton* clear_;
    QPushButton* invert_;
};

}  // namespace quorvex
