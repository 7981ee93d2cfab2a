#pragma once

#include <QWidget>

class QLabel;

namespace quorvex {

// The splash shown while start-up prepares the database: a borderless black window without
// a task-bar entry, centred on the screen, exactly as large as its one picture.
class frminitapp final : public QWidget {
    Q_OBJECT
  public:
    frminitapp();

    // Shows the splash and paints it before returning, since start-up blocks the event loop.
    void ShowNow();

  private:
    QLabel* ImageWelcom;
};

}  // namespace quorvex
