#include "cattle_vm.h"

QCoro::Task<void> CattleVM::reInit() {
    co_return;
}
