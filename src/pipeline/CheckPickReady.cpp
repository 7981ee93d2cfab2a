/*
 * Lets a step go on only with a positive ticket count; otherwise, when asked, it tells the player
 * by message box and tip box.
 */
#include "pipeline/CheckPickReady.h"

#include <string>

namespace quorvex {

bool CheckPickReady(PipelineContext& context, std::int32_t ticketCount, bool showMessage) {
    if (ticketCount > 0) return true;
    if (showMessage) {
        const std::string text =
            "号码还没有选取,或者已选的号码个数太少!请先选取号码(在'过滤条件'中)！";
        context.dialogs.ShowMessage(text, MessageIcon::Information);
        context.view.ShowTip(text, false);
    }
    return false;
}

}  // namespace quorvex
