#pragma once
// Everything in platform/math in one include.
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Geometry.h"
#include "platform/math/Mat4.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Vec.h"
