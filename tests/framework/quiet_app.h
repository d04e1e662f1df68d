// An application base for tests: no window, no widgets, a hand-moved clock.
// SPDX-License-Identifier: MIT
#pragma once

#include "framework/app/lumo_app_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace FrameworkTest
{

class QuietApp : public Lumo::LumoAppBase
{
  public:
    QuietApp() : LumoAppBase(std::make_unique<Lumo::ManualClock>(1000))
    {
        startLoadingThreadAutomatically = false;
    }

    // One step of the loop: flushes and posted work run at its start.
    void StepOnce()
    {
        bool updated = false;
        ASSERT_TRUE(Step(updated));
    }

  protected:
    void PumpWindowMessages() override {}
    bool UpdateWidgets() override { return false; }
    bool DrawWidgets() override { return false; }
    bool PresentFrame(const std::vector<Lumo::PixelRect>&) override { return true; }
};

} // namespace FrameworkTest
