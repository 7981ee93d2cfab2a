#pragma once

#include <QWidget>

#include <array>

#include "model/Numbers.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quorvex {

struct Explanation;
class frmMain;

// "单注解释": why the program keeps or drops seven numbers for an issue. The player types the
// numbers into seven boxes (or pastes a whole ticket into one) and the issue, by default the
// one the ticket page shows; the answer lists every condition with the ticket's value, the
// values allowed, the tick and the result, then says which pass drops it, whether the pick
// makes it, its rows in 日志表, the wheel's verdict, the draw's prize, and for a dropped ticket
// the nearest tickets the conditions keep.
class ExplainSection final : public QWidget {
    Q_OBJECT
  public:
    ExplainSection(frmMain& window, QWidget* parent);

    QLineEdit* NumberBox(int i) const { return numbers_[i]; }
    QLineEdit* Issue() const { return issue_; }
    QPushButton* RunButton() const { return run_; }
    QLabel* Verdict() const { return verdict_; }
    QTableWidget* Conditions() const { return conditions_; }
    QLabel* Details() const { return details_; }
    QLabel* NearestLine() const { return nearestLine_; }
    QTableWidget* Nearest() const { return nearest_; }

    // Explains the ticket for the issue, both put into the boxes as if typed.
    void ExplainOn(IssueNo issue, const CompactTicket& ticket);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Run();
    // A paste of several numbers into box `from` is spread over the boxes.
    void Spread(int from, const QString& text);
    void Show(const Explanation& explanation);

    frmMain& window_;
    std::array<QLineEdit*, kTicketSize> numbers_;
    QLineEdit* issue_;
    QPushButton* run_;
    QLabel* verdict_;
    QTableWidget* conditions_;
    QLabel* details_;
    QLabel* nearestLine_;
    QTableWidget* nearest_;
};

}  // namespace quorvex
