{
 "speeds": {
  "RED": 2,
  "GREEN": 2,
  "BLUE": 2
 },
 "levels": {
  "grid_starting_1": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_2": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_3": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_4": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  }
 }
}
