-- A plume of grey smoke rising from one spot for as long as the trouble lasts.
ParticlesPerSecond = NewParticleGenerator()

function Init()
  SetTexture("smoke")
  SetBlendMode(kBlendNormal, 0)
  SetNumParticles(48)
end

function Update(ms)
  local n = ParticlesPerSecond(16, ms)
  InitPosition("vRange", Vec3(-12, -4, 0), Vec3(12, 4, 0))
  InitVelocity("vRange", Vec3(-10, -50, 0), Vec3(14, -30, 0))
  InitColor(Color(0.8, 0.8, 0.8, 0.8))
  CreateParticles(n)
  Do("move")
  DoAge("iAge")
  DoScale("fScale", 0.5, 2400, 2.0)
  DoColor("cFade", Color(0.8, 0.8, 0.8, 0.8), 2400, Color(0.8, 0.8, 0.8, 0))
  Do("expire", 2400)
end
