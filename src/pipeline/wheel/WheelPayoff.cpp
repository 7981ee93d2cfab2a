/*
 * Works out the share of all tickets that a wheel's filtered tickets make up, which is the chance
 * its guarantee applies. It then puts the wheel's cost and that chance into one paragraph for the
 * player.
 */
#include "pipeline/wheel/WheelPayoff.h"

#include "pipeline/OddsText.h"
#include "pipeline/wheel/SubsetRanks.h"

namespace quorvex {

double WheelPayoff::Chance() const {
    // For example, 67,252 filtered tickets out of 6,724,520 give a chance of about 0.01.
    return static_cast<double>(filteredTickets) / kAllTickets;
}

std::string WheelPayoffText(const WheelPayoff& payoff) {
    const std::string N = std::to_string(payoff.N);
    return "该期 " + std::to_string(payoff.wheelTickets) + " 注号码是保" + N +
           "型缩水留下的,花费 " +
           YuanText(static_cast<double>(payoff.wheelTickets) * payoff.ticketPrice) +
           " 元。只有开奖的7个基本号正好是过滤后的 " + std::to_string(payoff.filteredTickets) +
           " 注之一时,才保证至少有一注中" + N + "个号码;这种机会" +
           OneInText(payoff.filteredTickets, kAllTickets) + "(" + ChancePercent(payoff.Chance()) +
           "),其余时候没有任何保证。";
}

}  // namespace quorvex
