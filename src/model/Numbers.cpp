/*
 * Pads a number 0..9 with one leading zero; others print unchanged.
 */
#include "model/Numbers.h"

namespace quorvex {

std::string TwoDigits(int number) {
    std::string text = std::to_string(number);
    if (number >= 0 && number < 10) text.insert(text.begin(), '0');
    return text;
}

}  // namespace quorvex
