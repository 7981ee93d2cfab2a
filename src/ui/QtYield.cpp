#include "ui/QtYield.h"

#include <QCoreApplication>

namespace quorvex {

bool QtYield::Pump() {
    if (!sincePump_.isValid() || sincePump_.elapsed() >= kPumpIntervalMs) {
        QCoreApplication::processEvents();
        sincePump_.start();
    }
    return stopRequested_;
}

}  // namespace quorvex
