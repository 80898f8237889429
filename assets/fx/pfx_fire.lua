-- Flames over the chef's table: warm glows rising and reddening as they shrink, with a
-- little smoke, for as long as the fire lasts.
ParticlesPerSecond = NewParticleGenerator()

function Init()
  SetTexture("glow")
  SetTexture("smoke", true)
  SetBlendMode(kBlendAdditive, 0)
  SetBlendMode(kBlendNormal, 1)
  SetNumParticles(80)
end

function Update(ms)
  local n = ParticlesPerSecond(45, ms)
  InitPosition("vRange", Vec3(-30, -4, 0), Vec3(30, 4, 0))
  InitVelocity("vRange", Vec3(-12, -80, 0), Vec3(12, -40, 0))
  InitFrame("iRange", 0, 1)
  InitScale("fRange", 0.8, 1.4)
  InitColor("cRange", Color(1, 0.55, 0.15, 1), Color(1, 0.8, 0.3, 1))
  CreateParticles(n)
  Do("move")
  DoAge("iAge")
  DoScale("fScale", 1.2, 900, 0.3)
  DoColor("cFade", Color(1, 0.7, 0.25, 1), 500, Color(0.9, 0.3, 0.1, 0.8), 400, Color(0.5, 0.4, 0.4, 0))
  Do("expire", 900)
end
