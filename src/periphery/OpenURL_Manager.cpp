/*
 * Hands the platform one of two addresses, chosen by the market set on the component.
 */
#include "periphery/OpenURL_Manager.h"

#include "platform/host/Application.h"

void OpenURL_Manager::Open(const std::string& first, const std::string& second) const {
  switch (_Market) {
    case Market::First: engine::Application::OpenURL(first); break;
    case Market::Second: engine::Application::OpenURL(second); break;
    default: break;
  }
}
