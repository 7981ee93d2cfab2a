#pragma once

#include <QWidget>

class QGroupBox;

namespace quorvex {

// The page "其它工具": the frame that will hold the player's own tools, centred in the page.
class ToolsPage final : public QWidget {
    Q_OBJECT
  public:
    explicit ToolsPage(QWidget* parent);

    QGroupBox* Panel() const { return panel_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QGroupBox* panel_;
};

}  // namespace quorvex
