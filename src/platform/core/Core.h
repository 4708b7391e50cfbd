#pragma once
// Everything in platform/core in one include.
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
