#pragma once

#include <QString>

namespace quorvex {

// A share 0..1 as the tools show it: a percentage with one decimal, "66.7%".
inline QString ShareText(double share) {
    return QString::number(share * 100, 'f', 1) + QLatin1Char('%');
}

}  // namespace quorvex
