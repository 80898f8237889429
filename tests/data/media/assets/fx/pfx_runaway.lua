-- An effect whose Init never ends: its budget stops it.
function Init()
  SetNumParticles(4)
  while true do end
end
