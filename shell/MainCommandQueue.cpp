/*
 * execute forwards each call record unchanged to container::CommandQueue.
 */
#include "MainCommandQueue.h"

bool MainCommandQueue::execute(const container::CallRecordPtr& command) {
    return container::CommandQueue::execute(command);
}
