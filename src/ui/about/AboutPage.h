#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace quorvex {

class ClickLabel;

// The page "关于。。": the product title LabelappVer and the help link LabelHelp on a panel
// centred in the page.
class AboutPage final : public QWidget {
    Q_OBJECT
  public:
    explicit AboutPage(QWidget* parent);

    QLabel* LabelappVer() const { return title_; }

  signals:
    void HelpRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QFrame* panel_;
    QLabel* title_;
    ClickLabel* help_;
};

}  // namespace quorvex
