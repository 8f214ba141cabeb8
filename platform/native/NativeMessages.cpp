/*
 * Carries a message from Send, through the worker hand-back queue, to Deliver, which looks the
 * object up by name only at that point. An object that is gone by then therefore counts as no
 * receiver, and the message ends in the warning.
 */
#include "platform/native/NativeMessages.h"

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Workers.h"

namespace Native {

void NativeMessages::Send(std::string objectName, std::string method, std::string argument) {
    Engine::Workers::HandBack(
        [o = std::move(objectName), m = std::move(method), a = std::move(argument)] { Deliver(o, m, a); });
}

bool NativeMessages::Deliver(const std::string& objectName, const std::string& method, const std::string& argument) {
    Engine::GameObject* go = Engine::GameObject::Find(objectName);
    bool taken = false;
    if (go) {
        // Receivers may destroy the object: walk by instance, stop when it is gone.
        Engine::Ref<Engine::GameObject> ref(go);
        for (auto* r : go->GetComponents<IMessageReceiver>()) {
            if (!ref)
                break;
            // ReceiveMessage stands first so that it still runs once taken is true; swapped, later
            // receivers would be skipped.
            taken = r->ReceiveMessage(method, argument) || taken;
        }
    }
    if (!taken)
        Engine::Debug::LogWarning("SendMessage " + method + " to " + objectName + " has no receiver");
    return taken;
}

} // namespace Native
