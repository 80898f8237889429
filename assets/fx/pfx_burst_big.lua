-- Stars and sparkles for a big combo: a wide fountain of gold that rains back down over
-- about a second and a half.
ParticlesPerSecond = NewParticleGenerator()
local stopSpawning = NewTimeout(300)
local finish = NewTimeout(1800)

function Init()
  SetTexture("star")
  SetTexture("sparkle", true)
  SetBlendMode(kBlendNormal, 0)
  SetBlendMode(kBlendAdditive, 1)
  SetNumParticles(70)
end

function Update(ms)
  if finish(ms) then
    SetDone()
  end
  local n = ParticlesPerSecond(220, ms)
  if not stopSpawning(ms) then
    InitPosition("vRadius", 10, Vec3(0, 0, 0))
    InitVelocity("vRange", Vec3(-170, -240, 0), Vec3(170, -60, 0))
    InitFrame("iRange", 0, 1)
    InitScale("fRange", 0.4, 0.9)
    InitColor("cRange", Color(0.91, 0.71, 0.3, 1), Color(1, 0.95, 0.7, 1))
    CreateParticles(n)
  end
  Do("move")
  Gravity(300)
  DoAge("iAge")
  DoUp("vRotate", 0.5, 2)
  DoColor("cFade", Color(1, 0.9, 0.6, 1), 900, Color(1, 0.9, 0.6, 1), 400, Color(1, 0.9, 0.6, 0))
  Do("expire", 1300)
end
