#pragma once

#include <QLabel>
#include <QThreadPool>

#include <atomic>
#include <memory>

#include "filters/LivePreview.h"

namespace quorvex {

// The line under the condition list that tells, while the player edits, how many tickets of
// the pick the ticked conditions would keep for the coming issue and how many of the recent
// draws pass them all. The count runs off the window's thread; a newer edit drops an older
// count.
class PreviewLine final : public QLabel {
    Q_OBJECT
  public:
    explicit PreviewLine(QWidget* parent);
    ~PreviewLine() override;

    // Counts anew; the line says it is counting until the count is in.
    void Recount(PreviewInput input);
    // The settings could not be read: no count.
    void ShowUnreadable();
    bool Counting() const { return counting_; }

  signals:
    void Counted();

  private:
    void Show(const PreviewResult& result);

    QThreadPool pool_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    unsigned generation_ = 0;
    bool counting_ = false;
};

}  // namespace quorvex
